#include "engine/io/JsonFile.h"

#include "engine/core/Log.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

namespace eng {
namespace {
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct LocationCase {
    const char* name;
    std::string text;
    int line, column;
    const char* reason;   // a fragment of the message after the position
};

TEST(JsonFile, ParseErrorsPointAtLineAndColumn) {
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
    EXPECT_FALSE(JsonFile::Write(file, {{"name", "\xC3\x28"}}));
    EXPECT_TRUE(log.HasErrors());
    EXPECT_EQ(ReadBytes(file), "{}\n");
}

} // namespace
} // namespace eng
