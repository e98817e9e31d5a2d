/*
 * Covers reading and writing JSON files through JsonFile, with most of the weight on what happens
 * to bad input. Parse turns text into a value or into an error with line, column and reason; Load
 * adds the outcomes for files that are missing or can't be read. Limits on size and nesting are
 * applied before the text is parsed. Write is checked for exact bytes and for leaving the old file
 * alone when the value can't be written.
 */
#include "engine/io/JsonFile.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace eng {
namespace {
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct LocationCase {
    const char* name;
    // A std::string rather than a C string, because one of the texts contains a NUL byte.
    std::string text;
    int line, column;
    const char* reason;   // a fragment of the message after the position
};

TEST(JsonFile, ParseErrorsPointAtLineAndColumn) {
    // Columns start at 1 and count characters. In the case with two accented letters the x is the
    // ninth character but the eleventh byte. A raw newline inside a string is reported where it
    // stands, at 1:9, not on the line it opens. 1e400 is well-formed JSON but exceeds the range of
    // a double.
    const LocationCase cases[] = {
        {"ValueMissingOnLine3", "{\n  \"a\": 1,\n  \"b\": ]\n}", 3, 8, "unexpected ']'"},
        {"TruncatedAfterNewline", "{\n\"a\": [1,\n", 3, 1, "end of input"},
        {"Empty", "", 1, 1, "end of input"},
        {"NewlineInsideString", "{\"a\": \"x\ny\"}", 1, 9, "control character"},
        {"ColumnsCountCharactersNotBytes", "{\"\xC3\xA9t\xC3\xA9\": x}", 1, 9, "invalid literal"},
        {"NumberTooLarge", "[1,\n 1e400]", 2, 2, "number overflow"},
        {"BinaryGarbage", std::string("\xFF\xFE\x00\x01", 4), 1, 1, "invalid literal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = JsonFile::Parse(c.text, "text.json");
        ASSERT_EQ(result.status, JsonFile::Status::Invalid);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
        const std::string prefix = "text.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
        // The position in the message must agree with the separate line and column fields.
        EXPECT_EQ(result.error.rfind(prefix, 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << "library prefix stripped";
    }
}

TEST(JsonFile, LoadReportsFileLineColumnOfABrokenFixture) {
    const std::string path = std::string(WHEELHERO_TEST_FIXTURES) + "/io/broken_settings.json";
    const auto result = JsonFile::Load(path);
    ASSERT_EQ(result.status, JsonFile::Status::Invalid);
    EXPECT_EQ(result.error.rfind(path + ":10:5: ", 0), 0u) << result.error;   // the '}' after a trailing comma
}

TEST(JsonFile, LoadTellsMissingFromUnreadable) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "folder.json");
    EXPECT_EQ(JsonFile::Load(temp / "absent.json").status, JsonFile::Status::Missing);
    EXPECT_EQ(JsonFile::Load(temp / "folder.json").status, JsonFile::Status::Unreadable);
}

TEST(JsonFile, WriteKeepsFieldOrderAndIndent) {
    TempFolder temp;
    const auto file = temp / "save.json";
    // ordered_json keeps keys in the order of insertion; the library's default type would sort
    // them and put "alpha" first. The names are chosen so that such sorting would show.
    nlohmann::ordered_json value;
    value["zeta"] = 1;
    value["alpha"] = {{"inner", "x"}};
    value["mid"] = nlohmann::ordered_json::array({1.5, true});
    ASSERT_TRUE(JsonFile::Write(file, value, 2));
    EXPECT_EQ(ReadBytes(file),
              "{\n  \"zeta\": 1,\n  \"alpha\": {\n    \"inner\": \"x\"\n  },\n  \"mid\": [\n    1.5,\n    true\n  ]\n}\n");
    const auto back = JsonFile::Load(file);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.value, value);
    EXPECT_EQ(back.value.begin().key(), "zeta");
}

TEST(JsonFile, WriteRefusesTextThatIsNotUtf8AndKeepsTheOldFile) {
    TempFolder temp;
    const auto file = temp / "save.json";
    WriteBytes(file, "{}\n");
    LogCapture log;
    // 0xC3 opens a two-byte UTF-8 character, but 0x28 can't continue one. The library refuses to
    // serialise such text, and that has to come back as false with a logged error.
    EXPECT_FALSE(JsonFile::Write(file, {{"name", "\xC3\x28"}}));
    EXPECT_TRUE(log.HasErrors());
    EXPECT_EQ(ReadBytes(file), "{}\n");
}

struct LimitCase {
    const char* name;
    std::string text;
    JsonLimits limits;
    // A zero column is also used where only the line is checked.
    int line, column;     // 0: no position (the size check comes first)
    const char* reason;
    friend std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << c.name; }
};

// Deep or huge input is refused before any recursive step (parse, destroy, dump) can meet it.
TEST(JsonFile, RefusesTooDeepOrTooLargeWithThePosition) {
    // The limit counts open brackets. With 128 allowed, the 129th is refused at column 129. In
    // DeepObjectsOnLine2 the first line opens one object and the second starts with a space, so
    // the ninth brace stands at column 2 + 7 = 9. The case with brackets in a string reaches a
    // depth of just 2 and fails only because its outer list is never closed.
    const LimitCase cases[] = {
        {"HundredThousandDeep", std::string(100000, '[') + std::string(100000, ']'), {}, 1, 129, "deeper than 128"},
        {"DeepObjectsOnLine2", "{\"a\":\n " + std::string(20, '{') , {1 << 20, 8}, 2, 9, "deeper than 8"},
        {"BracketsInStringsDoNotCount", "[\"" + std::string(500, '[') + "\", [1]", {1 << 20, 2}, 1, 0, "end of input"},
        {"TooLarge", std::string(2000, ' ') + "1", {1000, 128}, 0, 0, "larger than the limit of 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = JsonFile::Parse(c.text, "deep.json", c.limits);
        ASSERT_EQ(result.status, JsonFile::Status::Invalid);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        if (c.line > 0) {
            EXPECT_EQ(result.line, c.line);
        }
        if (c.column > 0) {
            EXPECT_EQ(result.column, c.column);
        }
    }
    EXPECT_TRUE(JsonFile::Parse(std::string(128, '[') + std::string(128, ']'), "x").Ok()) << "the limit itself is fine";

    TempFolder temp;
    WriteBytes(temp / "big.json", std::string(5000, ' ') + "{}");
    // The file has 5002 bytes, above the 4096 allowed here, although its content would be a valid
    // empty object.
    const auto big = JsonFile::Load(temp / "big.json", {4096, 128});
    EXPECT_EQ(big.status, JsonFile::Status::Invalid);
    EXPECT_NE(big.error.find("larger than"), std::string::npos) << big.error;
}

// A message names kind and place; the text of the file (a name, a whole save) never appears in it.
TEST(JsonFile, ErrorsNeverQuoteTheText) {
    // The marker makes any quoting detectable, and the long tail would push a message that copies
    // the text past the 200 characters allowed below.
    const std::string secret = "PlayerSecret" + std::string(5000, 'x');
    const std::string texts[] = {
        "{\"" + secret + "\": tru}",
        "[\"" + secret + "\x01\"]",
        "[\"" + secret + "\\q\"]",
        "{\"a\": 1e99999" + secret + "}",
        "[" + secret + "]",
    };
    for (const auto& text : texts) {
        const auto result = JsonFile::Parse(text, "save.json");
        ASSERT_EQ(result.status, JsonFile::Status::Invalid);
        EXPECT_EQ(result.error.find("PlayerSecret"), std::string::npos) << result.error.substr(0, 200);
        EXPECT_LT(result.error.size(), 200u) << result.error.substr(0, 200);
    }
}

TEST(JsonFile, RepeatedKeyKeepsItsPlaceAndTheLastValueInSmallAndLargeObjects) {
    // Tried with few and with many keys, so that the result can't depend on how repeated names are
    // looked up as an object grows. For size 3 the text has five entries but four distinct keys;
    // "first" stays in front and takes the later value 2.
    for (int size : {3, 40}) {
        SCOPED_TRACE(size);
        std::string text = "{\"first\": 1";
        for (int i = 0; i < size; ++i) text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
        text += ", \"first\": 2}";
        const auto result = JsonFile::Parse(text, "dup.json");
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.value.size(), size_t(size + 1));
        EXPECT_EQ(result.value.begin().key(), "first");
        EXPECT_EQ(result.value["first"], 2);
        EXPECT_EQ(result.value["k" + std::to_string(size - 1)], size - 1);
    }
}

} // namespace
} // namespace eng
