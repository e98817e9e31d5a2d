// The survival exits load the next scene once their waves are over, and the spawners' win response:
// spawning goes on, but what comes after the win is handed no player.
#include <functional>

#include "SpawnerFixture.h"
#include "game/enemies/Survival19Controller.h"
#include "game/enemies/SurvivalChanger.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/WinPanelUI.h"
#include "support/NamedCase.h"

namespace enemytest {
namespace {

// The fixture's objects sit in scene 0 of a two-scene build list; the exits move on to scene 1.
class SurvivalExit : public SpawnerTest {
protected:
    // Scene 1's loader bumps nextLoads and then returns true through the comma operator, so a test
    // can count how often the exit moved on.
    SurvivalExit() {
        world.SetBuildList({eng::SceneEntry{"Survival", [](eng::World&, eng::Scene&) { return true; }},
                            eng::SceneEntry{"Next", [this](eng::World&, eng::Scene&) { return ++nextLoads, true; }}});
        changer = Make("SceneChanger").AddComponent<ChangeSceneManager>();
    }
    // The first frame; the fixture's world was not loaded from the list, so the changer is told its index.
    void Begin() {
        Step();
        changer->CurrentSceneIndex = 0;
    }
    // Instance is static and would outlive this test's world, so it is cleared before the base
    // class tears that world down.
    ~SurvivalExit() override { ChangeSceneManager::Instance = {}; }

    // Steps until the next scene loads; the game time it loaded at, or -1.
    double StepUntilLoaded(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count. nextLoads is tested before
        // each step, so the loop ends on the frame of the load and the clock still shows that
        // moment.
        for (int i = 0; i < int(seconds / kFrame + 0.5f) && nextLoads == 0; ++i) Step();
        return nextLoads ? world.time().time : -1.0;
    }
    // Kills the current enemy of each one-after-another spawner until all are done and gone.
    template <class S> void KillCurrent(S& spawner) {
        // The two spawner classes name their current enemy differently, so if constexpr compiles
        // just the branch that fits S. With no current enemy the call does nothing.
        if constexpr (std::is_same_v<S, spawnerBazooka>) {
            if (auto e = spawner.currentUltimateBazookaEnemy) e->TakeDamage(1000);
        } else {
            if (auto e = spawner.currentUltimateEnemy) e->TakeDamage(1000);
        }
    }
    int nextLoads = 0;
    eng::Ref<ChangeSceneManager> changer;
};

TEST_F(SurvivalExit, LoadsTheNextScene3SecondsAfterTheLaterSpawnerIsCleared) {
    auto rockets = BazookaSpawner(1, false);
    auto kickers = MeleeSpawner(2, false);
    auto& exitObject = Make("Exit");
    auto exit = exitObject.AddComponent<SurvivalChanger>();
    exit->SpawnerBazookaArray = {rockets};
    exit->SpawnerEnemyArray = {kickers};
    Begin();

    KillCurrent(*rockets);
    // Four seconds is longer than the 3 s wait, so a countdown started by the first cleared
    // spawner would already have loaded the scene.
    StepSeconds(4.f);
    EXPECT_TRUE(rockets->HadBeenCleared);
    EXPECT_FALSE(kickers->HadBeenCleared);
    EXPECT_EQ(nextLoads, 0) << "one spawner cleared is not enough";

    KillCurrent(*kickers);
    // A death takes effect on a later frame. Two steps let the first of the two kickers go and the
    // second appear, which the next call then kills.
    Step(2);
    KillCurrent(*kickers);
    double clearedAt = -1.0;
    for (int i = 0; i < 10 && clearedAt < 0.0; ++i) {
        Step();
        if (kickers->HadBeenCleared) clearedAt = world.time().time;
    }
    ASSERT_GT(clearedAt, 0.0);
    const double loadedAt = StepUntilLoaded(6.f);
    ASSERT_GT(loadedAt, 0.0);
    // Both times are read at frame ends, so the measured wait can be off by a frame or so at
    // either side.
    EXPECT_NEAR(loadedAt - clearedAt, 3.0, 2.5 * kFrame);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(nextLoads, 1) << "the wait starts once";
}

struct HoldCase : testsupport::NamedCase {
    std::function<void(SurvivalExit&, SurvivalChanger&)> list;
    bool loads;
};
// The using lines make protected fixture members public, because the lambdas in the case table are
// not members. Their downcast to SurvivalHold holds since the TEST_P below passes itself.
class SurvivalHold : public SurvivalExit, public testing::WithParamInterface<HoldCase> {
public:
    using SurvivalExit::BazookaSpawner;
    using SurvivalExit::MeleeSpawner;
    using SurvivalExit::KillCurrent;
    using SurvivalExit::world;
};

TEST_P(SurvivalHold, WhatKeepsTheLevelOpen) {
    const auto& c = GetParam();
    auto exit = Make("Exit").AddComponent<SurvivalChanger>();
    c.list(*this, *exit);
    Begin();
    // Three rounds are enough for the largest one-after-another spawner in the table, which has
    // three enemies. A destroyed spawner reads as null and is skipped.
    for (int i = 0; i < 3; ++i) {
        for (auto& s : exit->SpawnerBazookaArray) if (s) KillCurrent(*s);
        for (auto& s : exit->SpawnerEnemyArray) if (s) KillCurrent(*s);
        Step(2);
    }
    EXPECT_EQ(StepUntilLoaded(8.f) > 0.0, c.loads);
}

INSTANTIATE_TEST_SUITE_P(Exit, SurvivalHold, testing::Values(
    HoldCase{"NothingListedCountsAsCleared", [](SurvivalExit&, SurvivalChanger&) {}, true},
    HoldCase{"ATimedSpawnerNeverClears", [](SurvivalExit& t, SurvivalChanger& exit) {
        exit.SpawnerBazookaArray = {static_cast<SurvivalHold&>(t).BazookaSpawner(2, true)};
    }, false},
    HoldCase{"AStoppedSpawnerNeverClears", [](SurvivalExit& t, SurvivalChanger& exit) {
        auto s = static_cast<SurvivalHold&>(t).MeleeSpawner(3, false);
        s->StopSpawning();
        exit.SpawnerEnemyArray = {s};
    }, false},
    HoldCase{"ASpawnerThatIsGoneHasNothingToSend", [](SurvivalExit& t, SurvivalChanger& exit) {
        auto s = static_cast<SurvivalHold&>(t).MeleeSpawner(3, false);
        static_cast<SurvivalHold&>(t).world.Destroy(s->Object());
        exit.SpawnerEnemyArray = {s};
    }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurvivalExit, Level19sExitWaitsFiveSecondsAfterItsSevenWatchedSoldiers) {
    auto exit = Make("Exit19").AddComponent<Survival19Controller>();
    std::vector<eng::ObjectRef> watched;
    for (auto* field : {&exit->obj1, &exit->obj2, &exit->obj3, &exit->obj4, &exit->obj5, &exit->obj6, &exit->objBaz}) {
        // The size is read before the push, so the soldiers stand at x = -9, -6 and so on up to 9
        // for the seventh.
        watched.push_back(SpawnSoldier<UltimateEnemy>({-9.f + 3.f * float(watched.size()), 0.f, 10.f}, {})->Object());
        *field = watched.back();
    }
    Begin();
    for (size_t i = 0; i + 1 < watched.size(); ++i) world.Destroy(watched[i]);
    // Six seconds exceeds the 5 s wait, so this would see a load if six missing soldiers were
    // enough.
    EXPECT_LT(StepUntilLoaded(6.f), 0.0) << "one is left";
    world.Destroy(watched.back());
    Step();
    const double goneAt = world.time().time;
    const double loadedAt = StepUntilLoaded(7.f);
    ASSERT_GT(loadedAt, 0.0);
    EXPECT_NEAR(loadedAt - goneAt, 5.0, 2.5 * kFrame);
}

// ------------------------------------------------------------------------------------- the win

template <class S> class WinResponse : public SpawnerTest {};
struct WinNames {
    template <class S> static std::string GetName(int) {
        return std::is_same_v<S, spawnerBazooka> ? "spawnerBazooka" : "SpawnerEnemy";
    }
};
using Kinds = testing::Types<spawnerBazooka, SpawnerEnemy>;
TYPED_TEST_SUITE(WinResponse, Kinds, WinNames);

TYPED_TEST(WinResponse, SpawningGoesOnButLaterEnemiesNeverTargetThePlayer) {
    auto player = this->SpawnPlayer({0.f, 0.f, 0.f});
    eng::Ref<TypeParam> spawner;
    if constexpr (std::is_same_v<TypeParam, spawnerBazooka>) {
        spawner = this->BazookaSpawner(10, true);
        spawner->SpawnPointArray = {this->Point({1.5f, 0.f, 0.f})};
    } else {
        spawner = this->MeleeSpawner(10, true);
        spawner->SpawnPoint = this->Point({1.5f, 0.f, 0.f});
        spawner->SpawnInterval = true;
    }
    spawner->playerController = player->transform().template Self<eng::Transform>();
    spawner->SpawnDelay = 1.f;
    // With both delays at 1 s the pace stays constant: one enemy on the first frame and three more
    // within 3.2 s make the 4 expected below, well short of the limit of 10.
    spawner->MinSpawnDelay = 1.f;
    this->Step();
    ASSERT_EQ(spawner->spawnedNumber, 1);

    WinPanelUI::OnPlayerWinning.Raise();
    // Full health and no invincibility, so that any hit after the win would show in the last
    // health check.
    player->Health = 100.f;
    player->IsInvincible = false;
    this->StepSeconds(3.2f);
    EXPECT_EQ(spawner->spawnedNumber, 4) << "spawning goes on until a mission stops it";
    EXPECT_FALSE(spawner->playerController);
    // Starts at 1 because enemy 0 was spawned before the win, while the spawner still had its
    // player.
    for (size_t i = 1; i < spawner->spawnedEnemies.size(); ++i)
        EXPECT_FALSE(spawner->spawnedEnemies[i]->Player) << "handed no player after the win";
    EXPECT_EQ(player->Health, 100.f) << "nobody turns on the player standing beside them";

    this->world.Destroy(spawner->Object());
    this->Step();
    WinPanelUI::OnPlayerWinning.Raise();   // a destroyed spawner no longer listens
}

} // namespace
} // namespace enemytest
