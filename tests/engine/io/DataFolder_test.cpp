/*
 * Checks how the folder for saved data is chosen, set and used to build file paths. Resolve picks
 * a path from the override and three environment variables, Set creates a folder and makes it
 * current, and File joins a plain name to the current one. The current folder is shared by the
 * whole process, so each test that uses it calls Set first; the Resolve test changes the
 * environment and therefore runs in a fixture that restores it.
 */
#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace eng {
namespace {

// SetUp saves the values in this order and TearDown matches them by index.
constexpr const char* kVariables[] = {"WHEELHERO_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the three variables back as they were, whatever the test did.
class DataFolderEnv : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // An optional keeps "unset" apart from "set but empty".
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i]) ::setenv(kVariables[i], saved[i]->c_str(), 1);
            else ::unsetenv(kVariables[i]);
        }
    }
    static void Put(const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    std::vector<std::optional<std::string>> saved;
};

// Null pointers mean that a variable is absent, while "" sets it to an empty value; the two must
// resolve alike.
struct ResolveCase {
    const char* name;
    const char* overrideFolder;   // "" = no --data-dir
    const char* dataDir;          // nullptr = unset
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST_F(DataFolderEnv, ResolvesInOrderOverrideEnvXdgHome) {
    const ResolveCase cases[] = {
        {"OverrideBeatsAll", "/flag", "/env", "/xdg", "/home/u", "/flag"},
        {"EnvBeatsXdg", "", "/env", "/xdg", "/home/u", "/env"},
        {"XdgBeatsHome", "", nullptr, "/xdg", "/home/u", "/xdg/wheelhero"},
        {"HomeLast", "", nullptr, nullptr, "/home/u", "/home/u/.local/share/wheelhero"},
        {"EmptyVariablesCountAsUnset", "", "", "", "/home/u", "/home/u/.local/share/wheelhero"},
        {"RelativeXdgIgnored", "", nullptr, "relative/data", "/home/u", "/home/u/.local/share/wheelhero"},
        {"NothingSet", "", nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are written for every case, so neither the previous case nor the
        // machine's own environment can influence the result.
        Put("WHEELHERO_DATA_DIR", c.dataDir);
        Put("XDG_DATA_HOME", c.xdg);
        Put("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.overrideFolder), std::filesystem::path(c.expected));
    }
}

TEST(DataFolder, SetCreatesMissingFoldersAndFileJoinsPlainNames) {
    test::TempFolder temp;
    const auto folder = temp / "a/b/data";
    ASSERT_TRUE(DataFolder::Set(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_EQ(DataFolder::File("prefs.json"), folder / "prefs.json");
    EXPECT_EQ(DataFolder::File("Unlocked Level 3.json"), folder / "Unlocked Level 3.json");
}

TEST(DataFolder, SetRefusesAFolderThatCannotExistAndKeepsTheCurrentOne) {
    test::TempFolder temp;
    ASSERT_TRUE(DataFolder::Set(temp.path));
    test::WriteBytes(temp / "plain", "x");
    LogCapture log;
    EXPECT_FALSE(DataFolder::Set(temp / "plain"));           // a file, not a folder
    EXPECT_FALSE(DataFolder::Set(temp / "plain/below"));     // under a file
    EXPECT_FALSE(DataFolder::Set({}));
    // One message per refusal. The successful Set above ran before the capture began.
    EXPECT_EQ(log.Count("DataFolder"), 3);
    EXPECT_EQ(DataFolder::Path(), temp.path);
}

TEST(DataFolder, FileRefusesNamesThatLeaveTheFolder) {
    test::TempFolder temp;
    ASSERT_TRUE(DataFolder::Set(temp.path));
    // The rule is stricter than staying inside the folder: "a..b" would be harmless as a name but
    // is refused for its double dot. The last name holds a NUL, at which C file functions would
    // stop and open "pre" instead.
    const std::string refused[] = {"", ".", "..", "../prefs.json", "saves/prefs.json", "/etc/passwd",
                                   "saves\\prefs.json", "a..b", std::string("pre\0fs", 6)};
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_TRUE(DataFolder::File(name).empty());
        EXPECT_TRUE(log.HasErrors());
    }
}

} // namespace
} // namespace eng
