// Level 4, the bus, played from its content files: the autopilot steers the bus off the red spots the
// enemy car's shells are falling on until the 60 s are up; the time up wrecks the car and opens the
// pistol's panel at once, and the claim opens the win panel (nothing paid the first time, 500 on a
// replay). A bus left standing on its spot is shelled to pieces and loses the level.
#include <cmath>
#include <functional>
#include <ostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/bosses/AutoAtaque.h"
#include "game/enemies/ArcProjectile.h"
#include "game/enemies/misilEnemigoAuto.h"
#include "game/missions/Level4Controller.h"
#include "game/player/BusMovement.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level4test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;
namespace story = testsupport::story;

// Plays the bus level to a win and a replay in one session, to a loss in a second session, and
// checks the banner's text directly on a table of clock values. A LevelSession loads the level,
// the controller found in its world supplies the clock to read, and an Autopilot runs frames until
// a condition holds or its time limit ends. The saved preferences carry over from the first launch
// to the replay, so the order of the two runs decides which reward is expected.
constexpr int kLevel4 = 5;
const std::string kStart = "Briefing/Panel/Card/Start";
const std::string kWinPanel = "Panels/Win";
const std::string kLosePanel = "Panels/Lose";
const std::string kUnlock = "Panels/Unlock";
const std::string kBanner = "HUD/Banner/Text";

TEST(Level4, SixtySecondsOffTheShellsWinThePistolWreckTheCarAndOpenItsPanelAtOnce) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel4));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level4Controller>();
    ASSERT_TRUE(mission && mission->PlayerControllerBus && mission->autoAtaque);
    // Standing still first leaves Start unpressed, so the second that follows passes entirely
    // under the briefing and the clock must still read exactly 0.
    testsupport::Autopilot pilot(world, {Goal::StandStill()}, story::Driver(1));
    pilot.RunUntil([] { return false; }, 1.f, "the briefing");
    EXPECT_EQ(mission->survivedTime, 0.f) << "the briefing holds the clock";
    pilot.SetGoals({Goal::Click(kStart)});
    ASSERT_TRUE(pilot.RunGoals(3.f));
    EXPECT_EQ(session.Text(kBanner), "Dodge projectiles and survive for 60 seconds 00/60");

    // The text near the end has to be caught while the level runs, because it is gone once the
    // target is reached. The window from 59.8 to 59.99 is 0.19 s wide, about eleven frames at 60 a
    // second, and stays clear of 60 itself. If no frame fell inside it, the string would stay
    // empty and the comparison below would fail.
    std::string at59;
    bool panelAtOnce = false;
    ASSERT_TRUE(story::Dodge(world, pilot, [&] {
        if (mission->survivedTime > 59.8f && mission->survivedTime < 59.99f) at59 = session.Text(kBanner);
        // The panel is looked at in the same call that first sees the target reached, before
        // another frame runs, so a delay of even one frame would leave panelAtOnce false.
        if (mission->survivedTime >= mission->TimeToSurvive) {
            panelAtOnce = session.Active(kUnlock);
            return true;
        }
        return false;
    }, 75.f, "sixty seconds on the road"));
    EXPECT_EQ(at59, "Dodge projectiles and survive for 60 seconds 59/60");
    EXPECT_TRUE(panelAtOnce) << "no end camera, no wait";
    // At the target either outcome counts: the reference is already empty, or the car is still
    // there with health 0. Only the check a second later demands that the object is gone.
    AutoAtaque* car = mission->autoAtaque.Get();
    EXPECT_TRUE(!car || car->health == 0.f);
    EXPECT_TRUE(world.FindObjectOfType<BusMovement>()) << "the bus made it";
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
    EXPECT_EQ(LevelSession::Progress("UnlockPistol"), 1);
    // The unlock has to be stored when the time is up, before the claim is clicked; the copy on
    // disk is checked after the win panel.
    EXPECT_TRUE(eng::Preferences::Shared().HasKey("Unlocked Pistol"));

    // With no click among the goals, a win panel appearing in this second could only have opened
    // by itself.
    pilot.SetGoals({Goal::StandStill()});
    pilot.RunUntil([] { return false; }, 1.f, "the panel held open");
    EXPECT_FALSE(session.Active(kWinPanel)) << "the win panel waits for the claim";
    EXPECT_FALSE(world.FindObjectOfType<AutoAtaque>()) << "the car is wrecked";
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the panel's entrance");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "0");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN", 100), 100) << "the pistol is the first win's reward";
    EXPECT_EQ(session.IntOnDisk("Done Level 4"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 5"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Pistol"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 5);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    // Launching again within the same session keeps the win saved above, and that is what turns
    // this run into a replay.
    ASSERT_TRUE(session.Launch(kLevel4, 2));
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart)}, story::Driver(2));
    ASSERT_TRUE(replay.RunGoals(3.f));
    // This run waits for the panel instead of reading the clock; the 75 s limit leaves 15 s to
    // spare over the sixty to survive.
    ASSERT_TRUE(story::Dodge(session.world(), replay, [&] { return session.Active(kUnlock); }, 75.f, "the replay's sixty seconds"));
    replay.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel of the replay"));
    // The amount counts up on the panel, so reading it at once could give a number below 500.
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // The first win added nothing, so the balance goes from 100 straight to 600.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500);
    EXPECT_EQ(LevelSession::Progress("UnlockPistol"), 1) << "unlocked once";
}

TEST(Level4, ABusLeftOnItsSpotIsShelledToPiecesAndTheClockStops) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel4));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level4Controller>();
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::StandStill()}, story::Driver(1));
    // The limit is longer than the 60 s to survive, so a bus that held out would run into the
    // timeout and fail here instead of passing unnoticed.
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 75.f, "the lose panel"));
    // Taken before the extra three seconds so that the exact comparison below catches a clock that
    // ticks on for a single frame after the loss.
    const float survived = mission->survivedTime;
    EXPECT_LT(survived, mission->TimeToSurvive);
    pilot.RunUntil([] { return false; }, 3.f, "the shells after the loss");

    EXPECT_FALSE(world.FindObjectOfType<BusMovement>());
    EXPECT_EQ(mission->survivedTime, survived) << "no bus, no clock";
    EXPECT_FALSE(session.Active(kUnlock));
    // The loss pays 50 on top of the starting 100, so 150 is on disk.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 50);
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 4"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Pistol"));
}

// One row of the banner table. The stream operator lets GoogleTest print a failing case by its
// name instead of as raw bytes.
struct BannerCase {
    const char* name;
    float survived, target;
    const char* banner;
    friend std::ostream& operator<<(std::ostream& out, const BannerCase& c) { return out << c.name; }
};
class Level4Banner : public testing::TestWithParam<BannerCase> {};

// Elapsed time is cut down to whole seconds, not rounded, and padded to two digits: 7.9 of 60
// gives 07/60 and 59.9 gives 59/60. The target keeps its fraction, as in 12/45.5. The color tag
// belongs to the expected string here, while the played tests compare the banner without it.
TEST_P(Level4Banner, ShowsWholeSecondsWithTwoDigitsOverTheTarget) {
    const BannerCase& c = GetParam();
    EXPECT_EQ(Level4Controller::Banner(c.survived, c.target),
              std::string("Dodge projectiles and survive for 60 seconds <color=#DB5741>") + c.banner + "</color>");
}

// The last argument turns each row's name into the test's suffix, so the names must be unique and
// made only of characters GoogleTest accepts, which rules out spaces.
INSTANTIATE_TEST_SUITE_P(Progress, Level4Banner, testing::Values(
    BannerCase{"Start", 0.f, 60.f, "00/60"},
    BannerCase{"SevenAndABit", 7.9f, 60.f, "07/60"},
    BannerCase{"JustBeforeTheEnd", 59.9f, 60.f, "59/60"},
    BannerCase{"AtTheEnd", 60.f, 60.f, "60/60"},
    BannerCase{"AFractionalTarget", 12.f, 45.5f, "12/45.5"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace level4test
