#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// JSON text and files with errors a person can act on ("settings.json:12:7: ...").
// Values are ordered_json so a file keeps the field order it was written with.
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

    // sourceName only labels the message. Columns count UTF-8 characters, as an editor shows them.
    [[nodiscard]] static Result Parse(std::string_view text, std::string_view sourceName);
    // Logs nothing; the caller decides whether missing or broken matters.
    [[nodiscard]] static Result Load(const std::filesystem::path& path);
    // Atomic (AtomicFile::Write). indent < 0 writes one line. False and logs when the value cannot be
    // written as JSON (strings that are not UTF-8) or the file cannot.
    static bool Write(const std::filesystem::path& path, const nlohmann::ordered_json& value, int indent = 4);
};

} // namespace eng
