#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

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

TEST(AppTest, ContentCheckPassesOnTheGameAndFailsOnABrokenFolder) {
    EXPECT_EQ(RunGame("--check-content"), 0);
    EXPECT_EQ(RunGame("--check-content --content " + std::string(WHEELHERO_TEST_FIXTURES) + "/content/broken"), 1);
}

} // namespace
