// Level 21, the showroom, played from its content files: the autopilot beats the wheelchair tycoon from
// the briefing to the win panel, which pays the reward and then 500 on every replay. The last level
// unlocks no level after it, and its Next plays it again.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/bosses/WheelChairBoss.h"
#include "game/missions/Level21Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level21test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Scene index of level 21, again one above its number.
constexpr int kLevel21 = 22;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kUnlockKey = "Unlocked Completed game";   // the reward the level list shows

// Fights in the scene that is loaded already and does not launch one, so it can follow a press on
// Next. Returning the assertion result lets the caller's ASSERT print the pilot's own message on
// failure.
testing::AssertionResult BeatTheTycoon(LevelSession& session, uint64_t seed) {
    testsupport::AutopilotSettings settings;
    settings.seed = seed;
    testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::KillAll()}, settings);
    return pilot.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel");
}

// One long run: the fight, the saved progress, Next, and the same fight again. The second round
// starts from the scene that Next loaded, not from a new launch, which shows that the replay
// reward is in place without restarting the game.
TEST(Level21, TheAutopilotBeatsTheTycoonAndTheWinPaysUnlocksNoLevelAndNextPlaysItAgainForFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel21));
    eng::World& world = session.world();
    ASSERT_TRUE(world.FindObjectOfType<WheelChairBoss>());
    // The boss's attack states come and go during the fight, so each is latched here once it has
    // been seen.
    bool dashed = false, slammed = false, fired = false;
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()});
    ASSERT_TRUE(pilot.RunUntil([&] {
        // The condition doubles as an observer while the pilot plays. The boss leaves the world
        // before the win panel opens, so he is looked up each time and skipped when gone.
        if (auto boss = world.FindObjectOfType<WheelChairBoss>()) {
            dashed = dashed || boss->isDashing;
            slammed = slammed || boss->isJumping;
            fired = fired || boss->isShooting;
        }
        return session.Active(kWinPanel);
    }, 180.f, "the win panel"));
    EXPECT_TRUE(dashed && slammed && fired) << "he dashed, slammed and fired at least once";
    EXPECT_FALSE(world.FindObjectOfType<WheelChairBoss>());
    ASSERT_TRUE(world.FindWithTag("Player")) << "the player lived through it";

    EXPECT_TRUE(world.FindObjectOfType<Level21Controller>()->doneMission);
    EXPECT_EQ(session.Text(kBanner), "There's only one wheelchair tycoon, prove it 1/1");
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "600");
    EXPECT_EQ(session.Text("BossBar/Bar/HpText"), "0/1000");
    EXPECT_EQ(session.IntOnDisk("Done Level 21"), 1);
    EXPECT_EQ(session.IntOnDisk(kUnlockKey), 1);
    // 100 + 600 leaves 700 after the first win.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 600);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Level 22")) << "there is no level 22";
    // -1 is the answer for a key that is not on disk, here because winning the last level opens no
    // further one.
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), -1) << "nothing raised it";
    EXPECT_EQ(LevelSession::Progress("DefeatMadnessWheelchair"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatAllBoss"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 1) << "a fresh loadout is empty";
    EXPECT_EQ(LevelSession::Progress("DefeatEnemies"), 1);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    pilot.SetGoals({Goal::Click(kWinPanel + "/Next")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    pilot.RunUntil([] { return false; }, 0.5f, "the scene change");
    // The index stays at 22, so the index alone does not prove a reload; the play event and the
    // reset controller checked next do.
    EXPECT_EQ(world.ActiveSceneBuildIndex(), kLevel21) << "Next plays the last level again";
    EXPECT_EQ(session.CountEvents("Play_level_21"), 1);
    // Looked up anew, since the scene change brings its own controller. Its reward is 500 before
    // the second fight starts, so the earlier win is taken into account as the level loads.
    auto again = world.FindObjectOfType<Level21Controller>();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->doneMission);
    EXPECT_EQ(again->CoinReward, 500);

    // The helper brings its own pilot for the fight. The first pilot is used afterwards just to
    // let time pass.
    ASSERT_TRUE(BeatTheTycoon(session, 2));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // 700 from before plus 500 makes 1200.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 600 + 500);
    EXPECT_EQ(session.IntOnDisk(kUnlockKey), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatMadnessWheelchair"), 1) << "the first win only";
    EXPECT_EQ(LevelSession::Progress("DefeatAllBoss"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 2) << "every win without a weapon";
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
}

// The loadout the win finds: only three empty slots count as a fight without a weapon.
struct LoadoutCase {
    // Used twice: as the end of the test's name and as the text printed when the case fails.
    const char* name;
    // Preference keys with the values to store before the launch. A slot left out here stays
    // unstored, which is a different case from storing an empty text.
    std::vector<std::pair<const char*, const char*>> slots;
    // How far the no-weapon achievement must have advanced after the win, 1 or 0.
    int counted;
    // GoogleTest prints parameters through this operator; without it a failing case would be shown
    // as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const LoadoutCase& c) { return out << c.name; }
};
class NoWeaponCheck : public testing::TestWithParam<LoadoutCase> {};

// Stores a loadout, starts the game with it and ends the fight with one blow. The boss's defeat
// and the unlock must count in each case, so a missing no-weapon count comes from the slots and
// not from a win that failed.
TEST_P(NoWeaponCheck, CountsOnlyWhenAllThreeSlotsAreEmpty) {
    const LoadoutCase& c = GetParam();
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel21));
    for (const auto& [key, value] : c.slots) eng::Preferences::Shared().SetString(key, value);
    // Saved before the second launch, so that the game starts from the stored slots.
    eng::Preferences::Shared().Save();
    ASSERT_TRUE(session.Launch(kLevel21));   // the game starts with that loadout
    eng::World& world = session.world();
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::StandStill()});
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    auto boss = world.FindObjectOfType<WheelChairBoss>();
    ASSERT_TRUE(boss);
    // Kills the boss outright: the loadout at the win is what matters here, not the fight.
    boss->TakeDamage(100000);
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), c.counted);
    EXPECT_EQ(LevelSession::Progress("DefeatMadnessWheelchair"), 1);
    EXPECT_EQ(session.IntOnDisk(kUnlockKey), 1);
}

// Never stored and stored empty must both count as unarmed. One filled slot is enough to lose the
// count, whether it is the first or the last. GoogleTest allows letters, digits and underscores in
// these names and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(Slots, NoWeaponCheck,
    testing::Values(LoadoutCase{"NeverStored", {}, 1},
                    LoadoutCase{"StoredEmpty", {{"EQUIP_SLOT_0", ""}, {"EQUIP_SLOT_1", ""}, {"EQUIP_SLOT_2", ""}}, 1},
                    LoadoutCase{"PistolInTheLastSlot", {{"EQUIP_SLOT_2", "Pistol"}}, 0},
                    LoadoutCase{"ClockInTheFirstSlot", {{"EQUIP_SLOT_0", "Clock"}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace level21test
