// A frame of play in steady state allocates nothing: the enemy test level, once the soldiers have reached
// the player and are kicking him, runs its frames without a single operator new.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "CountingAllocator.h"
#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "game/GameTypes.h"
#include "game/core/AchievementManager.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/player/PlayerController.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class FrameAllocations : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::App::RegisterEngineTypes();
        game::RegisterGameTypes();
        auto folder = std::filesystem::temp_directory_path() / ("wheelhero-allocations-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        eng::DataFolder::Set(folder);
        eng::Content::Load(WHEELHERO_CONTENT_DIR);
    }

    // Allocations of each of `frames` frames.
    std::vector<long> CountFrames(eng::World& world, int frames) {
        std::vector<long> counts;
        counts.reserve(size_t(frames));
        for (int i = 0; i < frames; ++i) {
            perftest::CountingAllocator::Start();
            world.Step(kFrame);
            counts.push_back(perftest::CountingAllocator::Stop());
        }
        return counts;
    }

    // Every live object, so that a frame that made or destroyed one can be told apart.
    static std::vector<eng::HandleId> LiveObjects(const eng::World& world) {
        std::vector<eng::HandleId> ids;
        world.ForEachObject([&ids](eng::GameObject& o) { ids.push_back(o.Id()); });
        std::sort(ids.begin(), ids.end(), [](eng::HandleId a, eng::HandleId b) {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        });
        return ids;
    }

    static std::string Describe(const std::vector<long>& counts) {
        std::ostringstream out;
        long total = 0;
        for (long c : counts) total += c;
        out << total << " allocations over " << counts.size() << " frames:";
        for (long c : counts) out << ' ' << c;
        return out.str();
    }
};

// Objects made or destroyed in a frame (a rocket fired, its explosion) are heap objects by nature, and in
// the next frame they take their places in the engine's lists (their first step, contacts and queries),
// which may grow a list to a size it never had. Every other frame of the fight must allocate nothing.
TEST_F(FrameAllocations, TheEnemyLevelInTheMiddleOfAFightAllocatesNothing) {
    AchievementManager::Instance = {};
    eng::Random::Seed(7);
    eng::World world;
    eng::App::PrepareWorld(world);
    ASSERT_TRUE(world.LoadScene("EnemyTest"));
    auto player = world.FindObjectOfType<PlayerController>();
    ASSERT_TRUE(player);
    player->MaxHp = 1000;   // he must live through the whole fight
    player->Health = float(player->MaxHp);
    auto& input = world.GetModule<eng::Input>();

    // Drive in among the soldiers and let them close in.
    input.SetAxisOverride("Vertical", 1.f);
    for (int i = 0; i < 90; ++i) world.Step(kFrame);
    input.ClearAxisOverride("Vertical");
    for (int i = 0; i < 150; ++i) world.Step(kFrame);
    const float before = player->Health;

    constexpr int kFrames = 300;
    std::vector<long> counts, quiet;
    auto previous = LiveObjects(world);
    bool settled = true;   // the last frame made and destroyed nothing either
    for (int i = 0; i < kFrames; ++i) {
        perftest::CountingAllocator::Start();
        world.Step(kFrame);
        const long n = perftest::CountingAllocator::Stop();
        counts.push_back(n);
        auto objects = LiveObjects(world);
        const bool same = objects == previous;
        if (same && settled) quiet.push_back(n);
        settled = same;
        previous = std::move(objects);
    }
    long quietTotal = 0;
    for (long n : quiet) quietTotal += n;
    EXPECT_EQ(quietTotal, 0) << Describe(counts);
    EXPECT_GE(quiet.size(), size_t(kFrames * 4 / 5)) << "most frames of the fight make no objects";
    EXPECT_LT(player->Health, before) << "the soldiers landed kicks during the counted frames";
}

} // namespace
