// Level 3, the whack-a-mole, played from its content files by the autopilot with the bat (key 1): a hit
// on a risen mole scores one point a turn with a short slow motion; turns of 3, 2 and 1 moles, a turn
// repeated while it scores nothing; the third point wins the designer's reward, then 500 on a replay.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/missions/Level3Controller.h"
#include "game/missions/Mouse.h"
#include "game/missions/MouseController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level3test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

constexpr int kLevel3 = 4;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kBanner = "Rig/HUD/Banner/Text";

int MolesOut(eng::World& world) {
    int n = 0;
    for (auto& mouse : world.FindObjectsOfType<Mouse>()) n += testsupport::story::MoleOut(mouse->gameObject());
    return n;
}

// What the turns and the points did, frame by frame.
struct Watch {
    std::vector<int> turns;            // moles out in each turn, in order
    int pointsSeen = 0;
    std::vector<double> slowSeconds;   // real seconds each slow motion lasted
    bool slowAtEveryPoint = true;
    double slowSince = -1.0;
    bool inTurn = false;

    void Look(eng::World& world, const Level3Controller& mission) {
        const int out = MolesOut(world);
        if (out > 0 && !inTurn) turns.push_back(0);
        inTurn = out > 0;
        if (inTurn) turns.back() = std::max(turns.back(), out);
        const eng::Time& time = world.time();
        if (mission.currentPoint != pointsSeen) {
            pointsSeen = mission.currentPoint;
            slowAtEveryPoint = slowAtEveryPoint && mission.isSlowing;
        }
        const bool slow = time.timeScale > 0.f && time.timeScale < 1.f;
        if (slow && slowSince < 0.0) {
            slowSince = time.unscaledTime;
            EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.3f * 0.02f) << "physics slows with the game";
        }
        if (!slow && slowSince >= 0.0) {
            slowSeconds.push_back(time.unscaledTime - slowSince);
            slowSince = -1.0;
            EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
        }
    }
};

// Repeats collapsed: 3, 3, 2, 1 reads 3, 2, 1.
std::vector<int> Distinct(std::vector<int> v) {
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

TEST(Level3, ThreeBatPointsInTurnsOfThreeTwoAndOneWinTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel3));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level3Controller>();
    auto turns = world.FindObjectOfType<MouseController>();
    ASSERT_TRUE(mission && turns);
    Watch watch;
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Survive("three points", [&] { return mission->endGame; })}, testsupport::story::Batter(1));
    ASSERT_TRUE(pilot.RunUntil([&] {
        watch.Look(world, *mission);
        return mission->endGame;
    }, 150.f, "the third point"));
    EXPECT_EQ(mission->currentPoint, 3);
    EXPECT_TRUE(turns->hasDone) << "no turn after the third point";
    EXPECT_EQ(Distinct(watch.turns), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(watch.slowAtEveryPoint);

    ASSERT_TRUE(pilot.RunUntil([&] {
        watch.Look(world, *mission);
        return session.Active(kWinPanel);
    }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    ASSERT_EQ(watch.slowSeconds.size(), 3u) << "one slow motion a point";
    for (double seconds : watch.slowSeconds) EXPECT_NEAR(seconds, 0.15, 1.0 / 60 + 1e-6) << "real time, not game time";
    EXPECT_EQ(world.time().timeScale, 1.f) << "released";
    pilot.RunUntil([] { return false; }, 5.f, "a while on the panel");
    EXPECT_EQ(MolesOut(world), 0) << "no turn after the win";

    EXPECT_EQ(session.Text(kBanner), "Using Baseball bat play whack-a-mole with enemies 3/3");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "250");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250);
    EXPECT_EQ(session.IntOnDisk("Done Level 3"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 4"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 4);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel3, 2));
    EXPECT_EQ(session.world().FindObjectOfType<Level3Controller>()->CoinReward, 500);
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::Survive("three points", [] { return false; })}, testsupport::story::Batter(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 150.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250 + 500);
}

TEST(Level3, ATurnWithoutAPointComesAgainWithAsManyMoles) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel3));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level3Controller>();
    auto turns = world.FindObjectOfType<MouseController>();
    Watch watch;
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::StandStill()});
    // The first turn 3 s after the start, then one every 7 s: 2 s up and the level's 5 s pause.
    pilot.RunUntil([&] {
        watch.Look(world, *mission);
        return false;
    }, 19.f, "three turns missed");
    EXPECT_EQ(watch.turns, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(turns->currentTurn, 1);
    EXPECT_EQ(mission->currentPoint, 0);
    EXPECT_EQ(session.Text(kBanner), "Using Baseball bat play whack-a-mole with enemies 0/3");
    EXPECT_EQ(world.time().timeScale, 1.f);
}

// A mole is hittable from the frame after it is fully up until halfway down its sink; its rise and its
// sink each take 0.4 s of game time and stop where they are while the player's clock holds time.
TEST(Level3, AMoleIsHittableOnlyWhileUpAndFreezesInTheClock) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel3));
    eng::World& world = session.world();
    auto turns = world.FindObjectOfType<MouseController>();
    testsupport::Autopilot pilot(world, {Goal::Click(kStart)});
    ASSERT_TRUE(pilot.RunGoals(2.f));
    pilot.SetGoals({Goal::StandStill()});
    auto mole = turns->MouseList.front();
    const auto step = [&](float seconds) { pilot.RunUntil([] { return false; }, seconds, "the mole"); };

    mole->Show();
    step(0.2f);
    EXPECT_TRUE(mole->GetMiceHidingStatus()) << "rising";
    const float halfway = mole->transform().Position().y;
    EXPECT_NEAR(halfway, (Mouse::kHideHeight + Mouse::kShowHeight) / 2, 0.5f);
    turns->TimeStop();
    step(0.5f);
    EXPECT_FLOAT_EQ(mole->transform().Position().y, halfway) << "held by the clock";
    turns->TimeContinue();
    step(0.25f);
    EXPECT_FLOAT_EQ(mole->transform().Position().y, Mouse::kShowHeight);
    EXPECT_FALSE(mole->GetMiceHidingStatus()) << "up";

    mole->Hide();
    step(0.1f);
    EXPECT_FALSE(mole->GetMiceHidingStatus()) << "early in the sink";
    step(0.15f);
    EXPECT_TRUE(mole->GetMiceHidingStatus()) << "past halfway";
    step(0.3f);
    EXPECT_FLOAT_EQ(mole->transform().Position().y, Mouse::kHideHeight);
}

} // namespace
} // namespace level3test
