#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Whole-file reads and crash-safe writes: after a crash or power cut the target holds the old
// bytes or the new ones, never a mix.
class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

    // Writes a unique temp file beside the target, syncs it, renames it over the target and syncs the
    // folder. On failure: logs, removes the temp, returns false; the old target is left as it was.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // nullopt when the file is missing or cannot be read; status (if given) says which. Logs nothing:
    // a missing file is normal and the caller knows what an unreadable one means.
    // A file above maxBytes is not read (TooLarge).
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& path,
                                                         ReadStatus* status = nullptr,
                                                         size_t maxBytes = std::numeric_limits<size_t>::max());

    // Moves a bad file out of the way as path.corrupt, or path.corrupt.1, .2, ... so that an earlier
    // kept file is never replaced. Logs a warning naming both files; false (and an error) if it cannot.
    static bool KeepAside(const std::filesystem::path& path);

    // Writes bytes (what could not be used of a file that stays in place) to the first free
    // path.corrupt[.N], never replacing a kept file. Logs like KeepAside; false when it cannot.
    static bool KeepAsideBytes(const std::filesystem::path& path, std::string_view bytes);

    static constexpr int kMaxKeptAside = 100;   // path.corrupt plus .1 .. .99, then KeepAside gives up

    // Removes the temp files that a killed writer left in folder (".NAME.tmp.PID.N" of a process that
    // no longer runs); returns how many. The game calls it once at start.
    static int RemoveStaleTemps(const std::filesystem::path& folder);

    // Crash tests: called at each write just before its rename (renamed = false) and just after
    // (renamed = true), on the writing thread. Empty in the game.
    using WriteObserver = std::function<void(const std::filesystem::path& target, bool renamed)>;
    static void SetWriteObserver(WriteObserver observer);
};

} // namespace eng
