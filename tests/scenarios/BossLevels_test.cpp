// Each boss's test level played from its content files by the autopilot, through the input module only:
// the level-2 boss, the sniper, the enemy car and the wheelchair tycoon are defeated; the tycoon's dash is
// parried by a spin and hurts without one; the stalker catches a player who stands.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/SniperFinger.h"
#include "game/bosses/WheelChairBoss.h"
#include "game/core/AchievementManager.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/NamedCase.h"

namespace bosslevels {
namespace {

using testsupport::Goal;

// Each test launches its level by scene name in a LevelSession of its own and gives an Autopilot a
// list of goals that begins with a click on this path. RunUntil then plays the game until its
// predicate returns true, and that predicate doubles as a probe: it gathers flags, maxima and
// counts while the boss can still be looked up. The checks after it read achievement progress,
// interface text, saved values and what is left in the world. In a fight to the death the boss is
// gone by then, so whatever must be known about him has to be gathered inside the predicate.
const std::string kStart = "Rig/Briefing/Panel/Card/Start";

// Returns -1 both when there is no store and when the store has no data for the id, so a check for
// 1 fails with a readable value instead of dereferencing nothing.
int Progress(const char* id) {
    AchievementManager* store = AchievementManager::Instance.Get();
    auto data = store ? store->GetData(id) : std::nullopt;
    return data ? data->currentProgress : -1;
}

TEST(BossLevels, TheAutopilotDefeatsBeatriceThroughHerLeaps) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossLevel2Test"));
    auto& world = session.world();
    ASSERT_TRUE(world.FindObjectOfType<BossScript>());
    // Both flags are latched with "or", because a leap and its marker pass while the fight goes
    // on. They need not be seen in the same call.
    bool leapt = false, marked = false;
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()});
    ASSERT_TRUE(pilot.RunUntil([&] {
        // The boss is looked up afresh on every call, so his disappearance is what ends the wait.
        // If he outlives the time limit, RunUntil returns false and the assertion stops the test.
        if (auto boss = world.FindObjectOfType<BossScript>()) {
            leapt = leapt || boss->isJumping;
            marked = marked || static_cast<bool>(boss->jumpRange);
            return false;
        }
        return true;
    }, 180.f, "Beatrice's death"));
    EXPECT_TRUE(leapt && marked) << "she leapt at least once, with her landing marked";
    EXPECT_EQ(Progress("DefeatEnemies"), 1);
    EXPECT_EQ(session.Text("BossBar/Bar/HpText"), "0/100");
    ASSERT_TRUE(world.FindWithTag("Player")) << "the player lived through it";
}

TEST(BossLevels, TheAutopilotChasesTheSniperFromPostToPostAndDefeatsIt) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossSniperTest"));
    auto& world = session.world();
    bool posted = false;
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()});
    ASSERT_TRUE(pilot.RunUntil([&] {
        if (auto sniper = world.FindObjectOfType<SniperFinger>()) {
            // Latched like the other flags: a value of 1 or more in any one call is enough,
            // whatever the number becomes later.
            posted = posted || sniper->randomNumber >= 1.f;
            return false;
        }
        return true;
    }, 400.f, "the sniper's death"));
    EXPECT_TRUE(posted) << "hit, it went to one of its posts";
    int loads = 0;
    // Subscribed only after the sniper is gone, so the scene load that came with its death is not
    // counted. One more load in the following second would make the count 1 and fail the check.
    auto loaded = world.OnSceneLoaded.Subscribe([&](eng::Scene&) { ++loads; });
    // A predicate that never holds turns RunUntil into a plain wait of one second. Its result is
    // ignored because running out of time is expected here.
    pilot.RunUntil([] { return false; }, 1.f, "the scene change");
    EXPECT_EQ(loads, 0) << "the change was asked for once, in the frame of the death";
    EXPECT_TRUE(world.FindObjectOfType<AutoAtaque>()) << "its death moved the game on to the next scene, the car's lot";
}

TEST(BossLevels, TheAutopilotShootsTheEnemyCarToPiecesWithThePistol) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossCarTest"));
    auto& world = session.world();
    int biggestBurst = 0;
    testsupport::AutopilotSettings settings;
    settings.attackRange = 7.f;                       // the pistol from a few metres off
    // The assignment replaces the whole default skill list rather than adding to it.
    settings.skills = {{"1", 12.f, 1, 1.1f}};
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, settings);
    ASSERT_TRUE(pilot.RunUntil([&] {
        if (auto car = world.FindObjectOfType<AutoAtaque>()) {
            // The running maximum is kept outside the predicate, since the car's own number can't
            // be read once the car is destroyed.
            biggestBurst = std::max(biggestBurst, car->ShootBurstNumber);
            return false;
        }
        return true;
    }, 180.f, "the car's death"));
    EXPECT_GE(biggestBurst, 2) << "the bursts grew while it fought";
    EXPECT_EQ(session.Text("BossBar/Bar/HpText"), "0/160");
    // The two trailing spaces belong to the compared text, so trimming the name in the content
    // would fail this check.
    EXPECT_EQ(session.Text("BossBar/Name"), "Enemy Car:  ");
    EXPECT_EQ(Progress("DefeatEnemies"), 1);
}

TEST(BossLevels, TheAutopilotOutlastsTheTycoonsDashesSlamsAndShellsAndDefeatsHim) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossWheelchairTest"));
    auto& world = session.world();
    std::vector<int> skills;   // the cycle as it ran
    // Created before the fight runs, so that a message logged at his death is still there to be
    // searched for afterwards.
    eng::LogCapture log;
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()});
    ASSERT_TRUE(pilot.RunUntil([&] {
        auto boss = world.FindObjectOfType<WheelChairBoss>();
        if (!boss) return true;
        // Reduces his state to one number: a dash wins over a slam and a slam over a burst, and -1
        // means none of them is running.
        const int skill = boss->isDashing ? 0 : boss->isJumping ? 1 : boss->isShooting ? 2 : -1;
        // Records changes only, skipping idle calls and repeats: readings of 0, 0, -1, 1, 1, 2 are
        // stored as 0, 1, 2.
        if (skill >= 0 && (skills.empty() || skills.back() != skill)) skills.push_back(skill);
        return false;
    }, 180.f, "the tycoon's death"));
    ASSERT_GE(skills.size(), 3u) << "a whole cycle at least";
    // The record must start with a dash but may stop anywhere in a cycle: with 0, 1, 2, 0 the last
    // entry has index 3, and 3 % 3 expects 0.
    for (size_t i = 0; i < skills.size(); ++i) EXPECT_EQ(skills[i], int(i % 3)) << "dash, slam, burst, in turn";
    EXPECT_EQ(Progress("DefeatEnemies"), 1);
    EXPECT_EQ(session.Text("BossBar/Bar/HpText"), "0/1000");
    EXPECT_TRUE(log.Contains("no Level21Controller")) << "the test level has no mission: said once, and he dies all the same";
    ASSERT_TRUE(world.FindWithTag("Player")) << "the player lived through it";
}

// The player's own answers to him, by their keys: the clock holds him (a frame after it starts) and the
// fart stuns him.
TEST(BossLevels, TheClockHoldsTheTycoonAndTheFartStunsHim) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossWheelchairTest"));
    // The slot is written and saved between two launches, so that the second one starts with the
    // stored equipment. The world and the player are taken from that second run.
    eng::Preferences::Shared().SetString("EQUIP_SLOT_0", "Clock");
    eng::Preferences::Shared().Save();
    ASSERT_TRUE(session.Launch("BossWheelchairTest"));
    auto& world = session.world();
    testsupport::AutopilotSettings settings;
    settings.skills = {{"1", 20.f, 1, 9.f}, {"LeftShift", 6.f, 1, 4.5f}};
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, settings);
    bool frozen = false, stunned = false, clockFrameFrozen = false;
    int clockStarts = 0;
    auto player = world.FindWithTag("Player")->GetComponent<PlayerController>();
    ASSERT_TRUE(player);
    auto clock = player->OnClockSkillStart.Subscribe([&] {
        ++clockStarts;
        // Sampled inside the event itself, while the predicate below samples on its own calls. A
        // clock started while he is still held by an earlier one would also set this flag, so the
        // test relies on starts spaced further apart than the hold lasts.
        if (auto boss = world.FindObjectOfType<WheelChairBoss>()) clockFrameFrozen = clockFrameFrozen || boss->isTimeStop;
    });
    ASSERT_TRUE(pilot.RunUntil([&] {
        auto boss = world.FindObjectOfType<WheelChairBoss>();
        if (!boss) return true;
        frozen = frozen || boss->isTimeStop;
        stunned = stunned || boss->stuneado;
        return false;
    }, 180.f, "the tycoon's death"));
    EXPECT_GE(clockStarts, 1);
    EXPECT_TRUE(frozen) << "the clock held him";
    EXPECT_FALSE(clockFrameFrozen) << "never in the frame the clock starts";
    EXPECT_TRUE(stunned);
    EXPECT_GE(Progress("UsingFartStunEnemies"), 1);
}

// The player stays beside him and, reading the dash's marker, spins (the attack key or the attack
// button) a moment before the run, or does nothing.
struct DashCase : testsupport::NamedCase {
    std::string spin;    // a key, or an interface path to click; empty: no spin
    // Chooses how spin is sent: true clicks it as an interface path, false presses it as a key. It
    // has no effect when spin is empty.
    bool button;
    // The expected outcome, which also decides whether health must drop and whether a blast must
    // appear.
    bool parried;
};
class TycoonsDash : public testing::TestWithParam<DashCase> {};

TEST_P(TycoonsDash, TheFirstDashThatReachesThePlayerIsParriedBySpinningOrHurtsHimOnceWithTheBlast) {
    const DashCase& c = GetParam();
    constexpr double kLead = 0.1;   // s before the run: the half-second spin covers the whole run
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossWheelchairTest"));
    auto& world = session.world();
    auto boss = world.FindObjectOfType<WheelChairBoss>();
    auto player = world.FindWithTag("Player")->GetComponent<PlayerController>();
    ASSERT_TRUE(boss && player);
    testsupport::AutopilotSettings settings;
    settings.attackKey.clear();   // no blows of its own: only the timed spin below
    settings.skills.clear();
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, settings);
    auto& input = world.GetModule<eng::Input>();

    struct Reach {
        // Health on the call before the dash was seen to reach him, and on the call that saw it.
        float before, after;
        bool spinning, blast;
    };
    // Empty until the first reach and filled only once, so a later dash can't overwrite the
    // reading.
    std::optional<Reach> reach;
    eng::ObjectRef marker, blast;
    // A negative value means that no spin is pending.
    double spinAt = -1.0;
    bool keyHeld = false;
    int markers = 0;
    float health = player->Health;
    ASSERT_TRUE(pilot.RunUntil([&] {
        if (!player || !boss) return true;   // fails below
        // Releases the key pressed on the previous call, making each spin a short tap. The release
        // is queued ahead of any new press further down.
        if (keyHeld) input.QueueKey(c.spin, false);
        keyHeld = false;
        const eng::ObjectRef shown = world.Find("DashMarker");
        // Comparing with the marker of the previous call counts one that stays up for many calls
        // only once, while each new marker sets a new spin time.
        if (shown && shown != marker) {
            ++markers;
            // If TimeBeforeDash were 1.0 and the marker were seen at 5.0, the spin would be due at
            // 5.9.
            if (!c.spin.empty()) spinAt = world.time().time + boss->TimeBeforeDash - kLead;
        }
        marker = shown;
        if (spinAt >= 0.0 && world.time().time >= spinAt) {
            // Cleared before the input is queued, so one marker gives one spin.
            spinAt = -1.0;
            if (c.button) {
                input.QueueNamedClick(c.spin);
            } else {
                input.QueueKey(c.spin, true);
                keyHeld = true;
            }
        }
        const eng::ObjectRef burst = world.Find("PlasmaBurst");
        // The flag has to turn true for a parried dash too, since the spin cases take their
        // reading here. A burst counts only if it was not already there on the previous call.
        if (!reach && boss->DashDamagedPlayer)
            reach = Reach{health, player->Health, player->Spinning, burst && burst != blast};
        // These two are updated after the reading. Moved above it, they would make before equal
        // after and hide every new blast.
        blast = burst;
        health = player->Health;
        // Plays on until the dash has ended, so that a second hit from the same dash would show in
        // the final health check.
        return reach && !boss->isDashing;
    }, 120.f, "a dash that reaches the player, and its end"));

    ASSERT_TRUE(player && boss && reach) << "both there when the dash reached";
    EXPECT_GE(markers, 1);
    EXPECT_EQ(reach->spinning, c.parried);
    // Damage is cut to a whole number before it is subtracted: 12.7 would take 100 down to 88.
    EXPECT_FLOAT_EQ(reach->after, c.parried ? reach->before : reach->before - float(int(boss->Damage)));
    EXPECT_EQ(reach->blast, !c.parried) << "the blast only with a hit";
    EXPECT_FLOAT_EQ(player->Health, reach->after) << "the dash reached him once";
    EXPECT_EQ(boss->CurrentSkill, WheelChairBoss::Jump) << "the slam comes next either way";
}

// The last argument builds the test names, so each case name must be unique and hold only
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(BossLevels, TycoonsDash,
    testing::Values(DashCase{{"SpinByTheAttackKey"}, "Q", false, true},
                    DashCase{{"SpinByTheAttackButton"}, "Rig/HUD/Attack", true, true},
                    DashCase{{"NoSpin"}, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BossLevels, TheStalkerCatchesAPlayerWhoStandsAndTheLevelIsLostOnce) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossStalkerTest"));
    auto& world = session.world();
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::StandStill()});
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.f; }, 5.f, "the start"));
    // Taken once game time has begun to move, so the wait for the start click does not count
    // towards the 4 s.
    const double started = world.time().time;
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active("Rig/Panels/Lose"); }, 60.f, "the lose panel"));
    EXPECT_GE(world.time().time - started, 4.0) << "nothing is caught in the first 4 s";
    // Five more seconds with the stalker still in play: a second loss would show as 2 deaths, and
    // a second consolation as 200 coins.
    pilot.RunUntil([] { return false; }, 5.f, "the stalker after the catch");
    EXPECT_EQ(Progress("DeathTime"), 1) << "one loss";
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 50) << "the consolation, once";
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);
}

TEST(BossLevels, TheAutopilotBeatsTheHatBossWithHisOwnHatsSentBackBySpinning) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossHatTest"));
    auto& world = session.world();
    ASSERT_TRUE(world.FindObjectOfType<HatBoss>());
    EXPECT_TRUE(session.Active("Opening/Message")) << "the opening message shows at the start";
    int alliedHats = 0;
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll("enemy2")});
    ASSERT_TRUE(pilot.RunUntil([&] {
        // Adds one for every call in which such a hat exists, not one per hat, so only "more than
        // zero" can be checked.
        if (world.Find("AlliedHat")) ++alliedHats;
        return !world.FindObjectOfType<HatBoss>();
    }, 180.f, "the hat boss's death"));
    EXPECT_GT(alliedHats, 0) << "a spin sent a hat back";
    EXPECT_EQ(Progress("DefeatEnemies"), 1);
    EXPECT_EQ(session.Text("BossBar/Bar/HpText"), "0/200");
    EXPECT_EQ(session.Text("BossBar/Name"), "Hat Aficionado: ");
    ASSERT_TRUE(world.FindWithTag("Player")) << "the player lived through it";
}

TEST(BossLevels, TheAutopilotCutsMiguelDownAndHisChainsawStaysBehind) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("BossChainsawTest"));
    auto& world = session.world();
    int attacksSeen = 0;
    bool sparkAtImpact = false;
    testsupport::AutopilotSettings settings;
    settings.skills = {{"LeftShift", 5.f, 1, 1.f}};
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, settings);
    ASSERT_TRUE(pilot.RunUntil([&] {
        if (auto miguel = world.FindObjectOfType<MotocierraBoss>()) {
            // attackNumber counts from 0, so 1 is added: a value of 1 gives 2 attacks seen, the
            // least the check below accepts.
            attacksSeen = std::max(attacksSeen, miguel->attackNumber + 1);
            if (miguel->ImpactPos)
                world.ForEachObject([&](eng::GameObject& o) {
                    // The spark is compared with the impact point's position in the same call,
                    // within 0.3 units, and one match at any time in the fight is enough.
                    if (o.Name() == "ImpactFX" &&
                        glm::distance(o.transform().Position(), miguel->ImpactPos->transform().Position()) < 0.3f)
                        sparkAtImpact = true;
                });
            return false;
        }
        return true;
    }, 180.f, "Miguel's death"));
    EXPECT_GE(attacksSeen, 2) << "his cycle went on while he fought";
    EXPECT_TRUE(sparkAtImpact) << "a blow's spark went at his impact point, above his feet";
    // Looked up after Miguel is gone, so it has to be an object that outlives him.
    EXPECT_TRUE(world.Find("MiguelChainsaw")) << "the chainsaw left behind";
    EXPECT_EQ(session.Text("BossBar/Bar/HpText"), "0/500");
    EXPECT_EQ(session.Text("BossBar/Name"), "Miguel: ");
    EXPECT_EQ(Progress("DefeatEnemies"), 1);
}

} // namespace
} // namespace bosslevels
