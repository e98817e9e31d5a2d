#include "engine/io/Preferences.h"

#include <charconv>
#include <cstdlib>

#include <memory>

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
using Json = nlohmann::ordered_json;

constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// The JSON writer throws on anything that is not UTF-8, which would lose the whole save; so the
// setters refuse such text up front. Same rules as the writer: no overlongs, surrogates or > U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;   // allowed range of the second byte
        if (lead < 0x80) length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else return false;
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

std::optional<int32_t> DecodeInt(const Json& number) {
    if (number.is_number_unsigned()) {
        auto v = number.get<uint64_t>();
        if (v <= uint64_t(std::numeric_limits<int32_t>::max())) return int32_t(v);
    } else if (number.is_number_integer()) {
        auto v = number.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) return int32_t(v);
    }
    return std::nullopt;
}

std::optional<float> DecodeFloat(const Json& number) {
    if (number.is_string()) {
        const auto& text = number.get_ref<const std::string&>();
        if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<float>::infinity();
        if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!number.is_number()) return std::nullopt;
    const auto v = number.get<double>();
    // Shortest float text may land a hair above the largest float as a double; it still rounds to it.
    const float f = float(v);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

Json EncodeFloat(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    // The shortest text that reads back to this float ("0.8", not 0.800000011920929): as a double it
    // still rounds to the same float, so the round trip stays exact.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return double(value);
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// Floats compare by bits so that 0 -> -0 counts as a change and NaN -> NaN does not.
bool SameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}
} // namespace

Preferences::Preferences(std::filesystem::path file) : file(std::move(file)) {
    std::lock_guard lock(mutex);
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
    slot = std::make_unique<Preferences>(DataFolder::File("prefs.json"));
    return *slot;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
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
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return values.find(key) != values.end();
}

void Preferences::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(value)) {
        Log::Error("Preferences: refused a string for key '", key, "' that is not UTF-8");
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
        it->second = std::move(value);
    } else {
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
    lastSaveOk = false;
    if (file.empty()) {
        Log::Error("Preferences: no file to save to");
        return false;
    }
    if (badFileInPlace && !KeepBadFileAsideLocked()) {
        Log::Error("Preferences: not saving over the unreadable ", file.string(), " until it can be kept aside");
        return false;
    }
    std::string text = "{";
    try {
        const char* separator = "\n";
        for (const auto& [key, value] : values) {
            Json entry = Json::object();
            if (const int32_t* i = std::get_if<int32_t>(&value)) entry[kIntTag] = *i;
            else if (const float* f = std::get_if<float>(&value)) entry[kFloatTag] = EncodeFloat(*f);
            else entry[kStringTag] = std::get<std::string>(value);
            text += separator;
            text += "    " + Json(key).dump() + ": " + entry.dump();
            separator = ",\n";
        }
    } catch (const nlohmann::json::exception& error) {   // setters keep this out; a last guard
        Log::Error("Preferences: cannot encode ", file.string(), ": ", error.what());
        return false;
    }
    text += values.empty() ? "}\n" : "\n}\n";
    if (!AtomicFile::Write(file, text)) return false;
    dirty = false;
    lastSaveOk = true;
    return true;
}

Preferences::LoadOutcome Preferences::Load() {
    std::lock_guard lock(mutex);
    return LoadLocked();
}

Preferences::LoadOutcome Preferences::LoadLocked() {
    values.clear();
    dirty = false;
    badFileInPlace = false;
    JsonFile::Result read = JsonFile::Load(file);
    if (read.status == JsonFile::Status::Missing) {
        Log::Info("Preferences: no ", file.string(), " yet, starting empty");
        return lastLoad = LoadOutcome::Missing;
    }

    std::string problem = read.error;
    std::map<std::string, Value, std::less<>> loaded;
    if (read.Ok() && !read.value.is_object()) problem = file.string() + ": the top level is not an object";
    if (read.Ok() && problem.empty()) {
        for (const auto& [key, entry] : read.value.items()) {
            std::optional<Value> value;
            if (entry.is_object() && entry.size() == 1) {
                const auto only = entry.begin();
                const std::string& tag = only.key();
                const Json& inner = only.value();
                if (tag == kIntTag) {
                    if (auto i = DecodeInt(inner)) value = *i;
                } else if (tag == kFloatTag) {
                    if (auto f = DecodeFloat(inner)) value = *f;
                } else if (tag == kStringTag && inner.is_string()) {
                    value = inner.get<std::string>();
                }
            }
            if (!value) {
                problem = file.string() + ": key '" + key + "' is not {\"int\"|\"float\"|\"string\": value}";
                break;
            }
            loaded.insert_or_assign(key, std::move(*value));
        }
    }
    if (!problem.empty()) {
        Log::Warning("Preferences: ", problem, "; the game starts from default preferences");
        badFileInPlace = true;
        KeepBadFileAsideLocked();
        return lastLoad = LoadOutcome::Corrupt;
    }
    values = std::move(loaded);
    return lastLoad = LoadOutcome::Loaded;
}

bool Preferences::KeepBadFileAsideLocked() {
    if (AtomicFile::KeepAside(file)) badFileInPlace = false;
    return !badFileInPlace;
}

bool Preferences::Dirty() const {
    std::lock_guard lock(mutex);
    return dirty;
}

bool Preferences::LastSaveOk() const {
    std::lock_guard lock(mutex);
    return lastSaveOk;
}

Preferences::LoadOutcome Preferences::LastLoad() const {
    std::lock_guard lock(mutex);
    return lastLoad;
}

} // namespace eng
