// Level 12, the relay ridge, played from its content files by the autopilot with the bladed hat: past
// the guards, three poles knocked down lift the barrier, and the relay hut behind it wins (the designer's reward, then
// 500 on a replay). Until the last pole falls the barrier holds the way.
#include <string>

#include "engine/core/World.h"
#include "game/missions/Level12Controller.h"
#include "game/missions/props/Level12EndCollider.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level12test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// The two tests take the barrier from both sides: one knocks the poles down and passes, the other
// leaves them standing and must be stopped. In each, a first pilot clears the guards and a second
// one then takes over the same world with the throwing settings, so the guards are gone before
// anyone aims at a pole or walks to the relay. The win belongs to the relay's own collider, not to
// the pole count, and the first test checks the two apart. It ends with a replay in the same
// session, which relies on the win saved before it.
constexpr int kLevel12 = 13;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kRelay = "Pass/Relay";
// The banner is this text followed by the count, for example " 2/3" after the second pole.
const std::string kObjective = "Using the Bladed Hat to turn off the signal from the 3 poles";

TEST(Level12, ThreePolesLiftTheBarrierAndTheRelayWinsPayingTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel12));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level12Controller>();
    ASSERT_TRUE(mission);

    // The wait for the start and RunGoals share this pilot: the first stops early to read the
    // banner at 0/3, the second carries on with the same list until the guards are down.
    testsupport::Autopilot guards(world, {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::HatFighter(1));
    ASSERT_TRUE(guards.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 0/3");
    ASSERT_TRUE(guards.RunGoals(120.f));
    testsupport::Autopilot pilot(world, {Goal::KillAll("Shootable")}, testsupport::story::HatThrower(1));
    const auto& loadout = world.FindWithTag("Player")->GetComponent<PlayerController>()->unlockedEquipmentList;
    ASSERT_FALSE(loadout.empty());
    EXPECT_EQ(loadout.front(), "Bladed Hat") << "the hat in the first slot";
    // Stopping at exactly two shows the state just short of the target, with the barrier still up.
    // The test is for equality, so a count that jumped from 1 to 3 between two checks would time
    // out here.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->brokenPillar == 2; }, 120.f, "the second pole"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 2/3");
    EXPECT_TRUE(session.Active("Pass/Barrier"));
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->brokenPillar == 3; }, 90.f, "the third pole"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 3/3");
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark")) << "ticked with the last pole";
    EXPECT_FALSE(session.Active("Pass/Barrier")) << "the way to the relay is open";
    EXPECT_TRUE(world.Find("PillarBridge")) << "a pole lies where it fell";
    // The pause is longer than the 2.5 s a win takes to open its panel, so a win set off by the
    // third pole alone would be visible in the checks that follow.
    pilot.RunUntil([] { return false; }, 3.f, "a moment after the last pole");
    EXPECT_FALSE(session.Active("Rig/Player/FireWorks/Red")) << "the poles alone win nothing";
    EXPECT_FALSE(session.Active(kWinPanel));

    auto relay = world.Find(kRelay)->GetComponent<Level12EndCollider>();
    // The relay becomes a goal only now, after the checks that the poles by themselves win
    // nothing.
    pilot.SetGoals({Goal::Reach(kRelay, 1.f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return relay->hadWon; }, 60.f, "the relay hut"));
    // The delay is measured from the relay, not from the last pole, which fell at least 3 s
    // earlier.
    const double won = world.time().time;
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    EXPECT_NEAR(world.time().time - won, 2.5, 0.05) << "2.5 s of game time after the relay";

    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "250");
    // 100 to start with and 250 for the first win make 350; the replay's 500 brings the balance to
    // 850.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250);
    EXPECT_EQ(session.IntOnDisk("Done Level 12"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 13"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 13);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel12, 2));
    // The controller already holds the replay's amount right after launch, before any goal has
    // run, so it comes from the saved first win and not from how this run goes.
    EXPECT_EQ(session.world().FindObjectOfType<Level12Controller>()->CoinReward, 500) << "a replay's reward, from the start";
    testsupport::Autopilot replayGuards(session.world(), {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::HatFighter(2));
    ASSERT_TRUE(replayGuards.RunGoals(120.f));
    // Poles and relay stand in one list here, in that order, because the barrier bars the relay
    // until the last pole is down.
    testsupport::Autopilot replay(session.world(), {Goal::KillAll("Shootable"), Goal::Reach(kRelay, 1.f)}, testsupport::story::HatThrower(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250 + 500);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1) << "a replay completes nothing new";
}

TEST(Level12, TheBarrierHoldsTheWayToTheRelayWhilePolesStand) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel12));
    eng::World& world = session.world();
    testsupport::Autopilot guards(world, {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::HatFighter(1));
    ASSERT_TRUE(guards.RunGoals(120.f));
    testsupport::Autopilot pilot(world, {Goal::Reach(kRelay, 1.f)}, testsupport::story::HatThrower(1));
    // The pilot pushes towards the relay for the full 40 s. The result is ignored, as the
    // condition can never hold; what matters is where the player ends up.
    pilot.RunUntil([] { return false; }, 40.f, "the relay behind the barrier");
    EXPECT_FALSE(world.Find(kRelay)->GetComponent<Level12EndCollider>()->hadWon);
    // The position backs up the relay's flag: it shows that the player was stopped short, not that
    // he got through without touching the collider.
    EXPECT_LT(pilot.Player()->transform().Position().z, 30.f) << "held on the near side of the barrier";
    EXPECT_FALSE(session.Active(kWinPanel));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 12"));
}

} // namespace
} // namespace level12test
