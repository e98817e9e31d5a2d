/*
 * Keeps a typed key-value map in memory and moves it to and from one JSON file. The map is touched
 * only under the mutex, and the methods ending in Locked expect it to be held already, because a
 * std::mutex must not be locked twice by one thread. Loading goes through DecodeLocked, which
 * fills the map entry by entry and notes in badFileInPlace or rejected what it could not use.
 * SaveLocked has to clear both notes before it encodes and writes. Holds let several Save calls
 * end in a single write.
 */
#include "engine/io/Preferences.h"

#include <charconv>
#include <cstdlib>

#include <memory>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace eng {
namespace {

constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

// The JSON writer throws on anything that is not UTF-8, which would lose the whole save; so the
// setters refuse such text up front. Same rules as the writer: no overlongs, surrogates or > U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;   // allowed range of the second byte
        // Leads 0x80 to 0xC1 match no branch and are refused: up to 0xBF they are continuation
        // bytes, and 0xC0 and 0xC1 could only start overlong forms.
        if (lead < 0x80) length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0, a second byte below 0xA0 would encode something under U+0800, which fits
            // in two bytes. After 0xED, one above 0x9F would land in the surrogates, U+D800 to
            // U+DFFF.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // The same idea for four bytes: 0xF0 with less than 0x90 stays under U+10000, and 0xF4
            // with more than 0x8F passes U+10FFFF.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else return false;
        // Catches a character cut off by the end of the text, and must come before the loop, which
        // reads up to text[i + length - 1].
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

constexpr int kLoggedBadEntries = 10;   // then one line with the count
constexpr size_t kLoggedKeyLength = 80;

// A key as a message shows it: keys are names, but one read from a damaged file may be any length.
std::string KeyForLog(std::string_view key) {
    if (key.size() <= kLoggedKeyLength) return std::string(key);
    // key[cut] exists because the key is longer than the limit. If a three-byte character sits at
    // bytes 79 to 81, key[80] is a continuation byte, so cut moves back to 79 and the whole
    // character is left out.
    size_t cut = kLoggedKeyLength;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;   // whole characters
    return std::string(key.substr(0, cut)) + "...";
}

// One stored entry, or the reason it cannot be used (never quoting the value).
template <class Value> std::optional<Value> DecodeEntry(const Json& entry, std::string& reason) {
    if (!entry.is_object()) {
        reason = std::string("is ") + JsonValue::Kind(entry) + ", not {\"int\"|\"float\"|\"string\": value}";
        return std::nullopt;
    }
    // Both {} and an object with two tags end here, so begin() below is always the one member. A
    // tag repeated in the file was already merged by the parser and counts once.
    if (entry.size() != 1) {
        reason = "must hold exactly one of \"int\", \"float\", \"string\"";
        return std::nullopt;
    }
    const auto only = entry.begin();
    const std::string& tag = only.key();
    const Json& inner = only.value();
    if (tag == kIntTag) {
        if (std::optional<int32_t> i = JsonValue::Int(inner)) return Value(*i);
        reason = inner.is_number_integer() || inner.is_number_unsigned()
                     ? "holds a whole number outside the range of int"
                     : std::string("\"int\" holds ") + JsonValue::Kind(inner) + ", not a whole number";
        return std::nullopt;
    }
    if (tag == kFloatTag) {
        if (std::optional<float> f = JsonValue::Float(inner)) return Value(*f);
        // JSON has no number for NaN or infinity, so such a float can only be stored as text; that
        // is why a string gets its own wording.
        reason = inner.is_number() ? "holds a number outside the range of float"
                 : inner.is_string() ? "holds a float that is not a finite number"
                                     : std::string("\"float\" holds ") + JsonValue::Kind(inner) + ", not a number";
        return std::nullopt;
    }
    if (tag == kStringTag) {
        if (inner.is_string()) return Value(inner.get<std::string>());
        reason = std::string("\"string\" holds ") + JsonValue::Kind(inner);
        return std::nullopt;
    }
    reason = "has an unknown type tag";
    return std::nullopt;
}

Json EncodeFloat(float value) {
    // The shortest text that reads back to this float ("0.8", not 0.800000011920929): as a double it
    // still rounds to the same float, so the round trip stays exact.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return double(value);
    // to_chars writes no terminating zero, so the std::string supplies the one strtod needs.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// Floats compare by bits so that 0 -> -0 counts as a change and NaN -> NaN does not.
bool SameValue(const auto& a, const auto& b) {
    // Comparing the types first makes std::get<float>(b) valid below, and makes int 1 replaced by
    // float 1 count as a change.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}
} // namespace

Preferences::Preferences(std::filesystem::path file) : file(std::move(file)) {
    std::lock_guard lock(mutex);
    // The parameter hides the member and has been moved from, so only this->file still holds the
    // path.
    if (!this->file.empty()) LoadLocked();
}

namespace {
std::unique_ptr<Preferences>& SharedSlot() {
    static std::unique_ptr<Preferences> shared;
    return shared;
}
} // namespace

Preferences& Preferences::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<Preferences>(DataFolder::File("prefs.json"));
    return *slot;
}

Preferences& Preferences::ReopenShared() {
    auto& slot = SharedSlot();
    // The new store reads its file before the assignment destroys the old one. References obtained
    // earlier from Shared() are invalid afterwards.
    slot = std::make_unique<Preferences>(DataFolder::File("prefs.json"));
    return *slot;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // get_if gives null for another type, so a key holding float 2.0 reads as the default here and
    // is not converted.
    const int32_t* value = it == values.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    const float* value = it == values.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    const std::string* value = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    // The string is copied while the lock is held, so later writes to the key cannot affect what
    // the caller received.
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return values.find(key) != values.end();
}

void Preferences::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) {
    // The JSON writer would turn a non-finite number into null, and DecodeEntry would then reject
    // the entry at the next load.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: refused a float for key '", KeyForLog(key), "' that is not a finite number");
        return;
    }
    Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(value)) {
        Log::Error("Preferences: refused a string for key '", KeyForLog(key), "' that is not UTF-8");
        return;
    }
    Put(key, std::string(value));
}

void Preferences::Put(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        Log::Error("Preferences: refused a key that is not UTF-8");
        return;
    }
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else if (!SameValue(it->second, value)) {
        // Assigning the whole variant also replaces the type, so a key that held an int can become
        // a string.
        it->second = std::move(value);
    } else {
        // Setting a value that is already stored leaves dirty alone, so repeated identical writes
        // do not make the store look changed.
        return;
    }
    dirty = true;
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex);
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

bool Preferences::Save() {
    std::lock_guard lock(mutex);
    // True here means the save was put off, not that anything was written; the result of the write
    // comes from ReleaseSaves.
    if (holds > 0) {
        saveWanted = true;
        return true;
    }
    return SaveLocked();
}

void Preferences::HoldSaves() {
    std::lock_guard lock(mutex);
    ++holds;
}

bool Preferences::ReleaseSaves() {
    std::lock_guard lock(mutex);
    if (holds == 0) {
        Log::Error("Preferences: ReleaseSaves without HoldSaves");
        return false;
    }
    // With two holds and one Save in between, the first release brings holds to 1 and returns
    // true, and the second brings it to 0 and writes.
    if (--holds > 0 || !saveWanted) return true;
    // Cleared before the write, so a failed save is not repeated by a later release unless Save is
    // called again; dirty stays set.
    saveWanted = false;
    return SaveLocked();
}

bool Preferences::SaveLocked() {
    // Failure is assumed first, so every early return below leaves the right answer and only the
    // last step sets it to true.
    lastSaveOk = false;
    if (file.empty()) {
        Log::Error("Preferences: no file to save to");
        return false;
    }
    if (badFileInPlace && !KeepBadFileAsideLocked()) {
        Log::Error("Preferences: not saving over the unreadable ", file.string(), " until it can be kept aside");
        return false;
    }
    if (!rejected.empty() && !KeepRejectedLocked()) {
        Log::Error("Preferences: not saving over ", file.string(), " until its unusable entries can be kept aside");
        return false;
    }
    // The whole text exists before the file is touched, so an encoding failure leaves the old file
    // in place.
    std::optional<std::string> text = EncodeLocked();
    if (!text) return false;
    if (!AtomicFile::Write(file, *text)) return false;
    dirty = false;
    lastSaveOk = true;
    return true;
}

struct Preferences::Parsed {
    JsonFile::Result result;
};

std::optional<std::string> Preferences::EncodeLocked() const {
    std::string text = "{";
    try {
        // The separator goes before each entry, which avoids a trailing comma. A store with only
        // Coin = 500 becomes an opening brace, the indented line "Coin": {"int":500} and a closing
        // brace; an empty one becomes {} on one line.
        const char* separator = "\n";
        for (const auto& [key, value] : values) {
            Json entry = Json::object();
            if (const int32_t* i = std::get_if<int32_t>(&value)) entry[kIntTag] = *i;
            else if (const float* f = std::get_if<float>(&value)) entry[kFloatTag] = EncodeFloat(*f);
            else entry[kStringTag] = std::get<std::string>(value);
            text += separator;
            // Dumping the key as a JSON string adds the quotes and escapes any quote, backslash or
            // control character in it.
            text += "    " + Json(key).dump() + ": " + entry.dump();
            separator = ",\n";
        }
    } catch (const nlohmann::json::exception& error) {   // setters keep this out; a last guard
        Log::Error("Preferences: cannot encode ", file.string(), ": ", error.what());
        return std::nullopt;
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

std::string Preferences::Text() const {
    std::lock_guard lock(mutex);
    // An empty string means encoding failed, since an empty store still gives a pair of braces.
    return EncodeLocked().value_or(std::string());
}

Preferences::LoadOutcome Preferences::LoadText(std::string_view text, std::string_view source) {
    std::lock_guard lock(mutex);
    Parsed parsed{JsonFile::Parse(text, source)};
    return DecodeLocked(parsed, std::string(source));
}

Preferences::LoadOutcome Preferences::Load() {
    std::lock_guard lock(mutex);
    return LoadLocked();
}

Preferences::LoadOutcome Preferences::LoadLocked() {
    JsonFile::Result read = JsonFile::Load(file);
    // Handled before DecodeLocked, which would treat the error text as a corrupt file. Clearing
    // the two notes lets the next Save create the file.
    if (read.status == JsonFile::Status::Missing) {
        values.clear();
        dirty = false;
        badFileInPlace = false;
        rejected.clear();
        Log::Info("Preferences: no ", file.string(), " yet, starting empty");
        return lastLoad = LoadOutcome::Missing;
    }
    Parsed parsed{std::move(read)};
    return DecodeLocked(parsed, file.string());
}

Preferences::LoadOutcome Preferences::DecodeLocked(Parsed& parsed, const std::string& source) {
    JsonFile::Result& read = parsed.result;
    values.clear();
    dirty = false;
    badFileInPlace = false;
    rejected.clear();
    // The error is empty after a good parse, so problem also serves as the flag. A file that
    // exists but cannot be read takes this path too and is reported as Corrupt.
    std::string problem = read.error;
    if (read.Ok() && !read.value.is_object())
        problem = source + ": the top level is " + JsonValue::Kind(read.value) + ", not an object";
    if (!problem.empty()) {
        Log::Warning("Preferences: ", problem, "; the game starts from default preferences");
        if (!file.empty()) {
            // Set before the attempt, which clears it on success. If keeping the file aside fails,
            // the flag stays and SaveLocked tries again.
            badFileInPlace = true;
            KeepBadFileAsideLocked();
        }
        return lastLoad = LoadOutcome::Corrupt;
    }

    // One bad entry costs only itself: the rest of the player's store loads.
    Json bad = Json::object();
    int badCount = 0;
    for (auto& [key, entry] : read.value.items()) {
        std::string reason;
        if (std::optional<Value> value = DecodeEntry<Value>(entry, reason)) {
            values.insert_or_assign(values.end(), key, std::move(*value));   // the file is sorted: a hint at the end
            continue;
        }
        // With 13 bad entries, ten get their own warning and the line after the loop reports 3
        // more.
        if (++badCount <= kLoggedBadEntries)
            Log::Warning("Preferences: ", source, ": key '", KeyForLog(key), "' ", reason,
                         "; it reads as its default");
        // Appends straight to the vector under the ordered map, whose own emplace scans all keys
        // for a match. The parser has already merged repeated keys, so no scan is needed.
        static_cast<Json::object_t::Container&>(bad.get_ref<Json::object_t&>()).emplace_back(key, std::move(entry));
    }
    if (badCount == 0) return lastLoad = LoadOutcome::Loaded;
    if (badCount > kLoggedBadEntries)
        Log::Warning("Preferences: ", source, ": ", badCount - kLoggedBadEntries, " more unusable entries");
    if (!file.empty()) {
        // The replace handler keeps dump from throwing on text that is not UTF-8, so a bad entry
        // cannot break off the load.
        rejected = bad.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
        KeepRejectedLocked();
    }
    return lastLoad = LoadOutcome::Repaired;
}

bool Preferences::KeepRejectedLocked() {
    // The text is dropped only once it has been kept, so after a failure the next save retries
    // with the same bytes.
    if (AtomicFile::KeepAsideBytes(file, rejected)) rejected.clear();
    return rejected.empty();
}

bool Preferences::KeepBadFileAsideLocked() {
    if (AtomicFile::KeepAside(file)) badFileInPlace = false;
    return !badFileInPlace;
}

bool Preferences::Dirty() const {
    std::lock_guard lock(mutex);
    return dirty;
}

// Tells how the last attempt that reached SaveLocked went; a Save put off by a hold does not
// change it.
bool Preferences::LastSaveOk() const {
    std::lock_guard lock(mutex);
    return lastSaveOk;
}

Preferences::LoadOutcome Preferences::LastLoad() const {
    std::lock_guard lock(mutex);
    return lastLoad;
}

} // namespace eng
