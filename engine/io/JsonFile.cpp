#include "engine/io/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

#include <algorithm>

namespace eng {
namespace {
using Json = nlohmann::ordered_json;

// Second pass over broken text: only wants where the parser stopped and why. The plain parser
// throws some errors (number overflow) without a position, the SAX interface always gives one.
struct ErrorLocator final : nlohmann::json_sax<Json> {
    size_t byte = 0;
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& error) override {
        // A number that overflows is reported after it was read whole; point at its first digit.
        const bool wholeNumber = error.id == 406 && !token.empty() && token.size() <= position;
        byte = wholeNumber ? position - (token.size() - 1) : position;
        message = error.what();
        return false;
    }
};

// The library's text starts "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// we print our own position, so keep what follows.
std::string Reason(const std::string& what) {
    size_t at = what.find("column ");
    if (at != std::string::npos) at = what.find(": ", at);
    if (at == std::string::npos) {
        at = what.find("] ");
        return at == std::string::npos ? what : what.substr(at + 2);
    }
    return what.substr(at + 2);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

JsonFile::Result JsonFile::Parse(std::string_view text, std::string_view sourceName) {
    Result result;
    result.value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!result.value.is_discarded()) return result;

    ErrorLocator locator;
    Json::sax_parse(text.begin(), text.end(), &locator);
    // byte is the 1-based index of the last character read, one past the end for a truncated text.
    const size_t at = std::min(locator.byte > 0 ? locator.byte - 1 : 0, text.size());
    const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;   // npos + 1 == 0 on line 1
    result.status = Status::Invalid;
    result.value = nullptr;
    result.line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    result.column = 1 + int(std::count_if(text.begin() + std::ptrdiff_t(lineStart),
                                          text.begin() + std::ptrdiff_t(at),
                                          [](char c) { return !IsContinuationByte(c); }));
    result.error = Log::Concat(sourceName, ':', result.line, ':', result.column, ": ", Reason(locator.message));
    return result;
}

JsonFile::Result JsonFile::Load(const std::filesystem::path& path) {
    AtomicFile::ReadStatus status;
    std::optional<std::string> text = AtomicFile::Read(path, &status);
    if (!text) {
        Result result;
        result.status = status == AtomicFile::ReadStatus::Missing ? Status::Missing : Status::Unreadable;
        result.error = path.string() + (result.status == Status::Missing ? ": missing" : ": cannot be read");
        return result;
    }
    return Parse(*text, path.string());
}

bool JsonFile::Write(const std::filesystem::path& path, const nlohmann::ordered_json& value, int indent) {
    std::string text;
    try {
        text = value.dump(indent);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("JsonFile: cannot write ", path.string(), ": ", Reason(error.what()));
        return false;
    }
    if (indent >= 0) text += '\n';
    return AtomicFile::Write(path, text);
}

} // namespace eng
