/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its JSON
 * dump of the world and the files in its data folder. RunGame starts the program and TempDir gives
 * a test an empty folder, which the test hands over with --data-dir and removes at its end. Checks
 * that later lines depend on use ASSERT, the others EXPECT.
 */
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

// The command passes through the shell, so args is split at spaces and a path inside it must hold
// no spaces or shell characters. Output is dropped; the exit code is the whole result.
int RunGame(const std::string& args) {
    std::string cmd = std::string(WHEELHERO_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, so the exit code has to be taken out of it. Anything but
    // a normal exit gives -1, which no test here expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test processes that run side by side apart, and clearing first stops
// leftovers under a reused id from feeding a test.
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
    // Streaming the arguments makes a failure name its command line.
    for (auto& c : cases) EXPECT_EQ(RunGame(c.args), c.code) << c.args;
}

TEST(AppTest, HeadlessRunDumpsTheWorldAndSavesPreferences) {
    fs::path dir = TempDir("dump");
    fs::path dump = dir / "out.json";
    ASSERT_EQ(RunGame("--headless --frames 60 --data-dir " + (dir / "data").string() + " --dump " + dump.string()), 0);
    std::ifstream in(dump);
    // The false turns parse exceptions off: an absent or malformed dump becomes a discarded value,
    // which the next check reports.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["time"]["frame"], 60);
    ASSERT_TRUE(j["objects"].is_array());
    // With no objects the loop below would check nothing and still pass.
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
    // Obtains the id of a process that is certainly gone. The child leaves through _exit, so it
    // runs none of the test program's exit handlers, and waitpid reaps it, since an unreaped child
    // still holds its id.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    const fs::path stale = data / (".prefs.json.tmp." + std::to_string(gone) + ".0");
    // Contains ".tmp." but lacks the leading dot and the process id, so the cleanup must leave it.
    const fs::path other = data / "notes.tmp.txt";
    // The temporary stream closes at the end of the statement, so the text is written before the
    // game starts.
    std::ofstream(stale) << "{\"PLAYER_COIN\": {\"int\": 5}}";
    std::ofstream(other) << "keep";
    ASSERT_EQ(RunGame("--headless --frames 1 --data-dir " + data.string()), 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
    fs::remove_all(dir);
}

TEST(AppTest, ContentCheckPassesOnTheGameAndFailsOnABrokenFolder) {
    // Content problems exit with 1, apart from the 2 of a refused command line.
    EXPECT_EQ(RunGame("--check-content"), 0);
    EXPECT_EQ(RunGame("--check-content --content " + std::string(WHEELHERO_TEST_FIXTURES) + "/content/broken"), 1);
}

} // namespace

namespace {

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The profile's fields in a dump of the world.
nlohmann::json ProfileFields(const nlohmann::json& dump) {
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "GameController") return c["fields"];
    // An empty object makes the caller's lookup yield null, so a missing profile fails the
    // comparison.
    return nlohmann::json::object();
}

TEST(AppTest, AScriptedRunGoesFromTheSplashThroughTheMenuIntoLevel1AndHome) {
    fs::path dir = TempDir("road");
    const std::string script = std::string(WHEELHERO_TEST_FIXTURES) + "/menu/road_to_level1.json";
    // Both runs play the same script from fresh preferences and differ only in length: 8.5 s stops
    // inside the level, 12 s goes on to the way home.
    auto run = [&](const char* name, double seconds) {
        fs::path data = dir / name;
        // A player who has won the tutorial, which unlocks level 1.
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"Unlocked Level 1": {"int":1}})";
        const std::string args = "--headless --seconds " + std::to_string(seconds) + " --script " + script +
                                 " --data-dir " + data.string() + " --dump " + (dir / (std::string(name) + ".json")).string();
        // EXPECT, because ASSERT returns void and cannot be used in a lambda that returns a value.
        EXPECT_EQ(RunGame(args), 0) << args;
        return ReadJson(dir / (std::string(name) + ".json"));
    };

    // Into the level: Play, Story, the level 1 entry and Play.
    nlohmann::json inLevel = run("level", 8.5);
    ASSERT_FALSE(inLevel.is_discarded());
    EXPECT_EQ(inLevel["scene"]["buildIndex"], 2);
    EXPECT_EQ(ProfileFields(inLevel)["CurrentLevelIndex"], 1);
    std::ifstream events(dir / "level" / "analytics.jsonl");
    // A missing log gives an empty string, so the search below fails.
    const std::string log{std::istreambuf_iterator<char>(events), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("\"event\":\"Play_level_1\""), std::string::npos) << log;

    // And back: the level started, paused, and Home from its pause menu.
    nlohmann::json back = run("home", 12.0);
    ASSERT_FALSE(back.is_discarded());
    EXPECT_EQ(back["scene"]["name"], "Menu");
    // The pause on the way must not leave its time scale behind in the menu.
    EXPECT_EQ(back["time"]["timeScale"], 1.0);
    fs::remove_all(dir);
}

} // namespace
