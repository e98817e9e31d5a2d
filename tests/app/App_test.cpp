#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

int RunGame(const std::string& args) {
    std::string cmd = std::string(WHEELHERO_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path TempDir(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("wheelhero-app-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

TEST(AppTest, BadCommandLinesExitWithUsage) {
    struct Case { const char* args; int code; } cases[] = {
        {"--bogus", 2}, {"--frames", 2}, {"--frames -3", 2}, {"--fixed-dt 0", 2}, {"--seed x", 2},
        {"--headless --screenshot /tmp/x.png --frames 1", 2}, {"--help", 0},
        {"--headless --frames 1 --scene NoSuchScene", 2},
        // an index outside the build list (4294967296 once wrapped to scene 0), and an empty name
        {"--headless --frames 1 --scene 4294967296", 2}, {"--headless --frames 1 --scene 999", 2},
        {"--headless --frames 1 --scene=", 2}, {"--headless --seconds nan", 2}, {"--headless --fixed-dt 1e-45 --seconds 1", 2},
    };
    for (auto& c : cases) EXPECT_EQ(RunGame(c.args), c.code) << c.args;
}

TEST(AppTest, HeadlessRunDumpsTheWorldAndSavesPreferences) {
    fs::path dir = TempDir("dump");
    fs::path dump = dir / "out.json";
    ASSERT_EQ(RunGame("--headless --frames 60 --data-dir " + (dir / "data").string() + " --dump " + dump.string()), 0);
    std::ifstream in(dump);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["time"]["frame"], 60);
    ASSERT_TRUE(j["objects"].is_array());
    ASSERT_FALSE(j["objects"].empty());
    for (auto& o : j["objects"]) {
        EXPECT_TRUE(o.contains("path") && o.contains("active") && o.contains("position") && o.contains("rotation"));
        EXPECT_TRUE(o["components"].is_array());
    }
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json")) << "a clean exit saves the preferences";
    fs::remove_all(dir);
}

// A save killed between writing its temp file and renaming it leaves ".NAME.tmp.PID.N"; the next start
// clears those of writers that are gone, and only those.
TEST(AppTest, StartRemovesTempFilesOfKilledSaves) {
    fs::path dir = TempDir("stale");
    fs::path data = dir / "data";
    fs::create_directories(data);
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    const fs::path stale = data / (".prefs.json.tmp." + std::to_string(gone) + ".0");
    const fs::path other = data / "notes.tmp.txt";
    std::ofstream(stale) << "{\"PLAYER_COIN\": {\"int\": 5}}";
    std::ofstream(other) << "keep";
    ASSERT_EQ(RunGame("--headless --frames 1 --data-dir " + data.string()), 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
    fs::remove_all(dir);
}

TEST(AppTest, ContentCheckPassesOnTheGameAndFailsOnABrokenFolder) {
    EXPECT_EQ(RunGame("--check-content"), 0);
    EXPECT_EQ(RunGame("--check-content --content " + std::string(WHEELHERO_TEST_FIXTURES) + "/content/broken"), 1);
}

} // namespace
