// A headless run is a pure function of its seed, script and content: the enemy test level, played twice
// with the player driving in, attacking and using his equipment while the soldiers kick and shoot,
// dumps the same bytes both times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run in a data folder of its own (a run saves preferences at its end, which the next would read).
std::string PlayOnce(const fs::path& dir, const std::string& name) {
    fs::path data = dir / ("data-" + name), dump = dir / (name + ".json");
    std::string cmd = std::string(WHEELHERO_BINARY) + " --headless --scene EnemyTest --seed 7 --frames 600" +
                      " --script " + WHEELHERO_TEST_FIXTURES + "/scenarios/enemy_fight.json" +
                      " --data-dir " + data.string() + " --dump " + dump.string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return ReadAll(dump);
}

TEST(Determinism, TheSameFightPlayedTwiceDumpsTheSameBytes) {
    fs::path dir = fs::temp_directory_path() / ("wheelhero-determinism-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string first = PlayOnce(dir, "first");
    const std::string second = PlayOnce(dir, "second");
    fs::remove_all(dir);

    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the two runs went different ways";

    // The run is a fight, not an empty level: the soldiers reached the player and hurt him, and his
    // attacks felled some of the three.
    auto dump = nlohmann::json::parse(first, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["time"]["frame"], 600);
    float health = -1.f;
    int soldiers = 0;
    for (auto& object : dump["objects"])
        for (auto& component : object["components"]) {
            if (component["type"] == "PlayerController") health = component["fields"]["Health"].get<float>();
            if (component["type"] == "UltimateEnemy" || component["type"] == "UltimateBazookaEnemy") ++soldiers;
        }
    EXPECT_GT(health, 0.f);
    EXPECT_LT(health, 100.f) << "the soldiers never landed a hit";
    EXPECT_LT(soldiers, 3) << "the player's attacks never felled a soldier";
}

} // namespace
