#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// How much a JSON text may hold before it is refused.
struct JsonLimits {
    size_t maxBytes = size_t(64) << 20;   // the whole text
    int maxDepth = 128;                   // lists and objects inside each other
};

// The one way a JSON file from disk (saves, content, configuration, input scripts) becomes a value:
// bounded in size and depth, with errors a person can act on ("settings.json:12:7: ...") that never
// quote the text itself. Values are ordered_json so a file keeps the field order it was written with;
// building them never looks a key up linearly, so an object of 300k keys loads in linear time (its
// readers iterate it; only small objects are searched by key).
class JsonFile {
public:
    enum class Status { Ok, Missing, Unreadable, Invalid };
    struct Result {
        Status status = Status::Ok;
        nlohmann::ordered_json value;   // null unless Ok
        std::string error;              // "source:line:column: what" when Invalid, else a short reason
        int line = 0, column = 0;       // 1-based position of an Invalid error
        [[nodiscard]] bool Ok() const { return status == Status::Ok; }
    };
    using Limits = JsonLimits;

    // sourceName only labels the message. Columns count UTF-8 characters, as an editor shows them.
    // A key that appears twice in one object keeps its first place and its last value.
    [[nodiscard]] static Result Parse(std::string_view text, std::string_view sourceName, const Limits& limits = {});
    // Logs nothing; the caller decides whether missing or broken matters. A file above the size limit is
    // Invalid without being read whole.
    [[nodiscard]] static Result Load(const std::filesystem::path& path, const Limits& limits = {});
    // Atomic (AtomicFile::Write). indent < 0 writes one line. False and logs when the value cannot be
    // written as JSON (strings that are not UTF-8) or the file cannot.
    static bool Write(const std::filesystem::path& path, const nlohmann::ordered_json& value, int indent = 4);
};

} // namespace eng
