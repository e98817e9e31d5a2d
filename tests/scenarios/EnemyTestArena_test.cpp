// The enemy test level played by the real program with a scripted run, read back from --dump: the
// melee soldier that comes first falls to the combo (Q), the second to the bomb remote (2), the thrown
// bomb (3) hurts the rocket soldier, and the clock (1) catches his rocket in the air.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kScript = std::string(WHEELHERO_TEST_FIXTURES) + "/enemies/arena.json";

// One headless run of the arena up to `seconds`, its dump parsed.
json RunArena(const fs::path& dir, double seconds) {
    const fs::path dump = dir / ("dump-" + std::to_string(int(seconds * 1000)) + ".json");
    const std::string cmd = std::string(WHEELHERO_BINARY) + " --headless --scene EnemyTest --seed 1 --script " + kScript +
                            " --seconds " + std::to_string(seconds) + " --data-dir " + (dir / "data").string() +
                            " --dump " + dump.string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dump);
    json j = json::parse(in, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << dump;
    return j;
}

const json* Component(const json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

std::vector<const json*> WithComponent(const json& dump, const std::string& type) {
    std::vector<const json*> out;
    for (auto& o : dump["objects"])
        if (Component(o, type)) out.push_back(&o);
    return out;
}

class EnemyTestArena : public ::testing::Test {
protected:
    EnemyTestArena() {
        dir = fs::temp_directory_path() / ("wheelhero-arena-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~EnemyTestArena() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(EnemyTestArena, InputAloneKillsTheSoldiersAndTheClockHoldsTheRocket) {
    // Before any soldier is reached: two melee soldiers and the rocket soldier.
    const json start = RunArena(dir, 1.5);
    EXPECT_EQ(WithComponent(start, "UltimateEnemy").size(), 2u);

    const json early = RunArena(dir, 6.0);
    EXPECT_EQ(WithComponent(early, "UltimateEnemy").size(), 1u) << "the combo's animation events killed the first";

    const json stopped = RunArena(dir, 12.0);
    const json later = RunArena(dir, 13.5);
    for (const json* dump : {&stopped, &later}) {
        EXPECT_TRUE(WithComponent(*dump, "UltimateEnemy").empty()) << "the bomb remote killed the second";
        auto rocketeers = WithComponent(*dump, "UltimateBazookaEnemy");
        ASSERT_EQ(rocketeers.size(), 1u);
        const json& rocketeer = *Component(*rocketeers[0], "UltimateBazookaEnemy");
        EXPECT_LT(rocketeer["Health"].get<float>(), 100.f) << "the thrown bomb hurt him";
        EXPECT_TRUE(rocketeer["IsTimeStop"].get<bool>());
    }
    auto rockets = WithComponent(stopped, "BazookaBullet");
    auto rocketsLater = WithComponent(later, "BazookaBullet");
    ASSERT_EQ(rockets.size(), 1u) << "a rocket in the air when the clock struck";
    ASSERT_EQ(rocketsLater.size(), 1u);
    EXPECT_TRUE((*Component(*rockets[0], "PausableProjectile"))["isTimeStopped"].get<bool>());
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ((*rockets[0])["position"][axis].get<float>(), (*rocketsLater[0])["position"][axis].get<float>())
            << "it hangs where the stop caught it";
    const json& player = *Component(*WithComponent(later, "PlayerController")[0], "PlayerController");
    const float healthInTheStop = player["Health"].get<float>();

    // After the stop the rocket flies on and hits.
    const json after = RunArena(dir, 15.5);
    EXPECT_TRUE(WithComponent(after, "BazookaBullet").empty());
    EXPECT_LT((*Component(*WithComponent(after, "PlayerController")[0], "PlayerController"))["Health"].get<float>(), healthInTheStop);
}

} // namespace
