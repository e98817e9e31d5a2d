#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// The game's typed key-value store: ints, floats and strings under literal keys, kept in memory and
// written to one file only by Save (the app also saves at a clean exit). A key holds one type at a time.
//
// File: a JSON object, one key per line in sorted (byte) order so saves diff cleanly, each value tagged
// with its type: {"Coin": {"int": 500}, "Volume": {"float": 0.8}, "Name": {"string": "Bo"}}.
// Floats are finite: the setter refuses NaN and infinities, so every reader gets a usable number.
//
// A file that is not JSON, or not an object, is kept aside whole (prefs.json.corrupt) and the game
// starts from defaults. An entry that is not exactly {"int"|"float"|"string": value} of its type's range
// (say {"int": 10.0}, or a float "NaN" from an older build) is left out, logged, and only it is kept aside
// (as an object of the bad entries in prefs.json.corrupt[.N]); every good entry loads. Until what was
// left out has been kept, Save refuses to write over the file.
class Preferences {
public:
    enum class LoadOutcome { Loaded, Missing, Corrupt, Repaired };   // Repaired: loaded without its bad entries

    // Loads the file at once. An empty path gives a store that lives in memory and cannot save.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The game's store on prefs.json in DataFolder, created on first use (set the data folder before).
    static Preferences& Shared();
    // Drops the shared store without saving and opens prefs.json of the current data folder afresh
    // (after DataFolder::Set; tests use it to start each case from what is on disk).
    static Preferences& ReopenShared();

    // reads: a missing key or one of another type gives the default, silently (the game probes a lot)
    [[nodiscard]] int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // writes: memory only until Save. Keys and strings must be UTF-8 and floats finite; others are
    // refused with an error and leave the key as it was.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // file
    bool Save();                      // atomic; false (and logged) leaves the old file and Dirty() set
    // Changes that must reach the file in one save (see LinkedSave in the game): while held, Save only
    // notes that a save is wanted and returns true; the release of the outermost hold saves once if
    // anything asked to, and returns that save's result (true when none was wanted).
    void HoldSaves();
    bool ReleaseSaves();
    LoadOutcome Load();               // replaces everything in memory with the file's contents
    [[nodiscard]] bool Dirty() const;               // changed since the last load or successful save
    [[nodiscard]] bool LastSaveOk() const;          // true until a Save fails
    [[nodiscard]] LoadOutcome LastLoad() const;
    [[nodiscard]] const std::filesystem::path& File() const { return file; }

    // The file's text as Save writes it, and reading such a text as Load does (a store without a file
    // keeps nothing aside). For tools and the fuzzer; the game goes through Save and Load.
    [[nodiscard]] std::string Text() const;
    LoadOutcome LoadText(std::string_view text, std::string_view source);

private:
    using Value = std::variant<int32_t, float, std::string>;
    void Put(std::string_view key, Value value);
    LoadOutcome LoadLocked();
    struct Parsed;   // a parsed file (keeps the JSON library out of this header)
    LoadOutcome DecodeLocked(Parsed& read, const std::string& source);
    [[nodiscard]] std::optional<std::string> EncodeLocked() const;
    bool KeepBadFileAsideLocked();
    bool KeepRejectedLocked();
    bool SaveLocked();

    const std::filesystem::path file;
    mutable std::mutex mutex;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    bool lastSaveOk = true;
    bool badFileInPlace = false;   // a corrupt file is still at the path and must not be overwritten
    std::string rejected;          // bad entries of the loaded file not kept aside yet (JSON text)
    int holds = 0;
    bool saveWanted = false;       // a Save came while held
    LoadOutcome lastLoad = LoadOutcome::Missing;
};

} // namespace eng
