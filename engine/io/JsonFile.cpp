#include "engine/io/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace eng {
namespace {
using Json = nlohmann::ordered_json;
using ObjectEntries = Json::object_t::Container;   // the vector under the ordered map

// Where the text first nests deeper than allowed (0-based byte of the bracket), or nullopt. A plain scan
// ahead of the parser, so no later stage (parser, destructor, dump, the builders) ever sees deep input.
std::optional<size_t> TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            depth = std::max(0, depth - 1);
        }
    }
    return std::nullopt;
}

// The library's "syntax error while parsing value - invalid literal; last read: '<text>'; expected ..."
// with the quoted text left out: it can be a whole string of the file.
std::string SafeReason(const nlohmann::json::exception& error) {
    if (error.id == 406) return "number overflow (too large for a number)";
    std::string what = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: " - we print our own position.
    if (size_t at = what.find("column "); at != std::string::npos && (at = what.find(": ", at)) != std::string::npos)
        what.erase(0, at + 2);
    else if (size_t bracket = what.find("] "); bracket != std::string::npos)
        what.erase(0, bracket + 2);
    const size_t quoted = what.find("; last read: '");
    if (quoted == std::string::npos) return what;
    static constexpr std::array<std::string_view, 16> kTokenNames = {
        "<uninitialized>", "true literal", "false literal", "null literal", "string literal", "number literal",
        "'['", "'{'", "']'", "'}'", "':'", "','", "<parse error>", "end of input", "'[', '{', or a literal",
        "unknown token"};
    for (std::string_view name : kTokenNames) {
        const std::string tail = "'; expected " + std::string(name);
        if (what.size() >= quoted + tail.size() && what.ends_with(tail))
            return what.substr(0, quoted) + "; expected " + std::string(name);
    }
    return what.substr(0, quoted);
}

// Builds the value as the parser reads it. An object's members gather in a plain list while it is open
// (the ordered map's entries have const keys, so growing it would copy every member) and move into the
// object when it closes. A repeated key is found by a scan while an object is small, and in a large one
// by one sort of its keys when it closes - never by a scan per key of a large object.
class DomBuilder final : public nlohmann::json_sax<Json> {
public:
    Json root;
    size_t errorByte = 0;   // 1-based index of the last character read at the error
    std::string errorText;

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return Put(nullptr); }   // JSON text has no binary values
    bool start_object(std::size_t) override {
        open.push_back({Slot(Json::object()), true, {}, {}});
        return true;
    }
    bool key(string_t& k) override {
        open.back().key = std::move(k);
        return true;
    }
    bool end_object() override {
        Open& top = open.back();
        if (top.members.size() > kScanUpTo) MergeRepeatedKeys(top.members);
        auto& entries = static_cast<ObjectEntries&>(top.value->get_ref<Json::object_t&>());
        entries.reserve(top.members.size());
        for (auto& [key, value] : top.members) entries.emplace_back(std::move(key), std::move(value));
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open.push_back({Slot(Json::array()), false, {}, {}});
        return true;
    }
    bool end_array() override {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& error) override {
        // A number that overflows is reported after it was read whole; point at its first character.
        const bool wholeNumber = error.id == 406 && !token.empty() && token.size() <= position;
        errorByte = wholeNumber ? position - (token.size() - 1) : position;
        errorText = SafeReason(error);
        return false;
    }

private:
    static constexpr size_t kScanUpTo = 16;   // objects this small look a repeated key up by a scan
    using Members = std::vector<std::pair<std::string, Json>>;
    struct Open {
        Json* value;
        bool isObject;
        std::string key;   // the key of the next member
        Members members;   // an object's members so far
    };
    std::vector<Open> open;

    // The first place and the last value of each repeated key, as a scan per key would give.
    static void MergeRepeatedKeys(Members& members) {
        std::vector<uint32_t> order(members.size());
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return members[a].first < members[b].first; });
        std::vector<bool> drop;
        for (size_t i = 1; i < order.size(); ++i) {
            if (members[order[i]].first != members[order[i - 1]].first) continue;
            size_t first = i - 1, last = i;
            while (last + 1 < order.size() && members[order[last + 1]].first == members[order[first]].first) ++last;
            members[order[first]].second = std::move(members[order[last]].second);
            if (drop.empty()) drop.resize(members.size());
            for (size_t k = first + 1; k <= last; ++k) drop[order[k]] = true;
            i = last;
        }
        if (drop.empty()) return;
        size_t kept = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            if (drop[i]) continue;
            if (kept != i) members[kept] = std::move(members[i]);   // never onto itself: that empties it
            ++kept;
        }
        members.resize(kept);
    }

    template <class V> bool Put(V&& v) {
        Slot(Json(std::forward<V>(v)));
        return true;
    }

    // Where a new value goes. A pointer into its parent's storage, which does not grow while it is open.
    Json* Slot(Json&& v) {
        if (open.empty()) {
            root = std::move(v);
            return &root;
        }
        Open& top = open.back();
        if (!top.isObject) {
            auto& list = top.value->get_ref<Json::array_t&>();
            list.push_back(std::move(v));
            return &list.back();
        }
        if (top.members.size() <= kScanUpTo)
            for (auto& member : top.members)
                if (member.first == top.key) {
                    member.second = std::move(v);
                    return &member.second;
                }
        top.members.emplace_back(std::move(top.key), std::move(v));
        return &top.members.back().second;
    }
};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// An Invalid result at a 0-based byte of the text.
JsonFile::Result InvalidAt(std::string_view text, size_t at, std::string_view sourceName, const std::string& reason) {
    at = std::min(at, text.size());
    const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;   // npos + 1 == 0 on line 1
    JsonFile::Result result;
    result.status = JsonFile::Status::Invalid;
    result.value = nullptr;
    result.line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    result.column = 1 + int(std::count_if(text.begin() + std::ptrdiff_t(lineStart), text.begin() + std::ptrdiff_t(at),
                                          [](char c) { return !IsContinuationByte(c); }));
    result.error = Log::Concat(sourceName, ':', result.line, ':', result.column, ": ", reason);
    return result;
}

std::string TooLargeReason(size_t maxBytes) {
    return Log::Concat("larger than the limit of ", maxBytes, " bytes");
}
} // namespace

JsonFile::Result JsonFile::Parse(std::string_view text, std::string_view sourceName, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        Result result;
        result.status = Status::Invalid;
        result.value = nullptr;
        result.error = Log::Concat(sourceName, ": ", TooLargeReason(limits.maxBytes));
        return result;
    }
    if (std::optional<size_t> deep = TooDeepAt(text, limits.maxDepth))
        return InvalidAt(text, *deep, sourceName, Log::Concat("nested deeper than ", limits.maxDepth, " levels"));

    DomBuilder builder;
    if (Json::sax_parse(text.begin(), text.end(), &builder)) {
        Result result;
        result.value = std::move(builder.root);
        return result;
    }
    // errorByte is the 1-based index of the last character read, one past the end for a truncated text.
    return InvalidAt(text, builder.errorByte > 0 ? builder.errorByte - 1 : 0, sourceName, builder.errorText);
}

JsonFile::Result JsonFile::Load(const std::filesystem::path& path, const Limits& limits) {
    AtomicFile::ReadStatus status;
    std::optional<std::string> text = AtomicFile::Read(path, &status, limits.maxBytes);
    if (!text) {
        Result result;
        switch (status) {
        case AtomicFile::ReadStatus::Missing:
            result.status = Status::Missing;
            result.error = path.string() + ": missing";
            break;
        case AtomicFile::ReadStatus::TooLarge:
            result.status = Status::Invalid;
            result.error = path.string() + ": " + TooLargeReason(limits.maxBytes);
            break;
        default:
            result.status = Status::Unreadable;
            result.error = path.string() + ": cannot be read";
            break;
        }
        return result;
    }
    return Parse(*text, path.string(), limits);
}

bool JsonFile::Write(const std::filesystem::path& path, const nlohmann::ordered_json& value, int indent) {
    std::string text;
    try {
        text = value.dump(indent);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("JsonFile: cannot write ", path.string(), ": ", SafeReason(error));
        return false;
    }
    if (indent >= 0) text += '\n';
    return AtomicFile::Write(path, text);
}

} // namespace eng
