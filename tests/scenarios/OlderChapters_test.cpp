// The older game's three chapters played from their content files by the autopilot, through the on-screen
// stick and buttons only: each from its start to its way out, and a death screen that reloads its
// chapter once.
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Image.h"
#include "game/missions/legacy/CarroPanchoQuemado.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/MovementSombrero.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace olderchapterstest {
namespace {

using testsupport::Goal;

// The chapters are driven by goal lists whose conditions ask the world again at each check,
// because loads, teleports and death move, replace or remove the hero. The hero's settings and
// lookups are shared by the tests, and the constants are build indices, compared with the active
// scene to tell where a way out led. Where a reload could be mistaken for something else, scene
// loads are counted, starting after the launch.
constexpr int kBase = 27, kHat = 28, kSaw = 29, kMenu = 1;
const std::string kHero = "Rig/Hero";

// The older heroes turn like vehicles and fight with the on-screen buttons.
testsupport::AutopilotSettings OlderHero(bool withSaw = false) {
    testsupport::AutopilotSettings s;
    s.tankSteering = true;
    s.attackButton = "Rig/HUD/Spin";
    s.attackRange = 5.5f;
    s.attackEvery = 0.5f;
    s.skills = {{"Rig/HUD/Fart", 6.f, 1, 5.5f, true}, {"Rig/HUD/Blast", 12.f, 2, 7.5f, true}};
    // The saw button is added only on request, which the fight through the sawmill makes; the
    // other tests do without it.
    if (withSaw) s.skills.push_back({"Rig/HUD/Saw", 8.f, 1, 1.f, true});
    return s;
}

// Looks the hero up on each call and gives null when he is gone or has no such component. Don't
// keep the pointer across steps, since a scene load or the death screen can take the hero away.
template <class T> T* Hero(testsupport::LevelSession& session) {
    eng::GameObject* o = session.world().Find(kHero).Get();
    return o ? o->GetComponent<T>().Get() : nullptr;
}
// Gives the origin when there is no hero. Conditions such as z > 300 or x < -300 are false there,
// so a missing hero does not pass for an arrival; a condition that the origin meets needs its own
// check that he exists.
eng::vec3 HeroAt(testsupport::LevelSession& session) {
    eng::GameObject* o = session.world().Find(kHero).Get();
    return o ? o->transform().Position() : eng::vec3(0.f);
}

TEST(OlderChapters, TheOldTownFromTheStreetToTheLockedDoor) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kBase));
    eng::World& world = session.world();
    auto scene = [&world] { return world.ActiveSceneBuildIndex(); };
    bool wrecked = false;
    testsupport::Autopilot pilot(world, {
        Goal::KillAllNear({-38.f, 6.f, 78.f}, 40.f),
        // Near enough for the blast to reach it, unless a blast in the fight has already set it alight.
        Goal::GoUntil("HotDogCart", "it is within reach of a blast", [&] {
            eng::GameObject* cart = world.Find("HotDogCart").Get();
            return !cart || glm::distance(cart->transform().Position(), HeroAt(session)) < 8.f;
        }),
        Goal::WaitUntil("the blast is ready", [&] { return Hero<Movement>(session)->GetSkill3Timer() < 0.f; }),
        Goal::Click("Rig/HUD/Blast"),
        Goal::WaitUntil("the road is open", [&] { return !world.Find("InvisibleWall"); }),
        Goal::WaitUntil("a look at the wreck", [&] {
            // This goal is met at its first check and serves only to take a reading midway. By the
            // end of the run the hat chapter is loaded and the trucks can no longer be looked up.
            wrecked = world.Find("TruckWreck") && !world.Find("TruckRed") && !world.Find("TruckBlue");
            return true;
        }),
        Goal::GoUntil("ToGarage", "he is in the garage", [&] { return HeroAt(session).z > 300.f; }),
        Goal::KillAllNear({-70.f, 5.f, 370.f}, 30.f),
        Goal::GoUntil("GarageKey", "he has the key", [&] { return Hero<Movement>(session)->llave; }),
        Goal::GoUntil("ToRoof", "he is on the roof", [&] { return HeroAt(session).x < -300.f; }),
        Goal::KillAllNear({-389.f, 9.f, 463.f}, 25.f),
        Goal::GoUntil("RoofDoor", "the hat chapter loads", [&] { return scene() == kHat; }),
    }, OlderHero());
    ASSERT_TRUE(pilot.RunGoals(300.f));
    EXPECT_TRUE(wrecked) << "the cart's blast left wrecks where the trucks stood";
    // A static flag outlives the scene, so it has to be cleared by the time the next chapter
    // loads, or a later visit would find it still set.
    EXPECT_FALSE(CarroPanchoQuemado::explotado);
    EXPECT_EQ(world.SceneNameAt(scene()), "ChapterHat");
}

TEST(OlderChapters, TheHatChapterFromTheStreetOverTheRoofsToTheWayDown) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kHat));
    eng::World& world = session.world();
    // Where each of the two teleports put him down.
    eng::vec3 lifted{0.f}, through{0.f};
    // Stores the hero's position only when the condition holds, then hands the condition back. The
    // goal thus ends on the very check that took the reading, before he drives away from the
    // landing.
    auto arrived = [&](eng::vec3& at, bool there) {
        if (there) at = HeroAt(session);
        return there;
    };
    testsupport::Autopilot pilot(world, {
        Goal::KillAllNear({0.f, 0.f, 20.f}, 45.f),
        Goal::GoUntil("Lift", "he is on the roofs", [&] { return arrived(lifted, HeroAt(session).y > 40.f); }),
        Goal::KillAllNear({-70.f, 49.f, -40.f}, 90.f),
        Goal::GoUntil("Portal/GateBack", "he is on the far roof",
                      [&] { return arrived(through, HeroAt(session).x > 60.f); }),
        Goal::KillAllNear({85.f, 49.f, 60.f}, 30.f),
        Goal::GoUntil("WayDown", "the chainsaw chapter loads", [&] { return world.ActiveSceneBuildIndex() == kSaw; }),
    }, OlderHero());
    ASSERT_TRUE(pilot.RunGoals(300.f));
    // Only x and z are compared; the lift's goal has already required a height above 40.
    EXPECT_LT(glm::distance(eng::vec2(lifted.x, lifted.z), eng::vec2(-80.56f, -100.23f)), 0.5f) << "the lift's landing";
    EXPECT_LT(glm::distance(eng::vec2(through.x, through.z), eng::vec2(84.92f, 48.08f)), 0.5f) << "the portal's far end";
}

TEST(OlderChapters, TheSawmillCutThroughToTheGateOut) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kSaw));
    eng::World& world = session.world();
    testsupport::Autopilot pilot(world, {
        Goal::KillAllNear({0.f, 0.f, 0.f}, 60.f),
        Goal::GoUntil("Exit", "the menu loads", [&] { return world.ActiveSceneBuildIndex() == kMenu; }),
    }, OlderHero(true));
    ASSERT_TRUE(pilot.RunGoals(300.f));
}

TEST(OlderChapters, TheDeathScreenReloadsTheChapterOnceFiveSecondsLater) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kBase));
    eng::World& world = session.world();
    int loads = 0;
    // Subscribed after the launch, so the chapter's first load is not counted and one reload makes
    // 1.
    auto counting = world.OnSceneLoaded.Subscribe([&loads](eng::Scene&) { ++loads; });
    // He drives up to the police and waits there while they kick him out of his chair.
    testsupport::Autopilot pilot(world, {Goal::ReachPoint({-38.f, 6.f, 70.f}, 2.f), Goal::StandStill()}, OlderHero());
    // A negative value means he has not died yet. The condition below sets it at the first check
    // that finds his health at zero or less, and the reload delay is measured from there.
    double diedAt = -1.0;
    ASSERT_TRUE(pilot.RunUntil([&] {
        auto* hero = Hero<Movement>(session);
        if (hero && hero->health <= 0.f && diedAt < 0.0) diedAt = world.time().time;
        return diedAt >= 0.0;
    }, 120.f, "his death"));
    // One more step lets the death screen respond before it is examined.
    pilot.Step();
    auto* screen = world.Find("Rig/HUD/Death").Get();
    ASSERT_TRUE(screen);
    // The screen's object can be found whether or not it is showing, so the image's state is what
    // tells; after the reload the same image must be off.
    EXPECT_TRUE(screen->GetComponent<eng::Image>()->IsActiveAndEnabled());
    EXPECT_FALSE(world.Find(kHero)) << "the death screen takes the hero away";
    ASSERT_TRUE(pilot.RunUntil([&] { return loads > 0; }, 6.f, "the reload"));
    EXPECT_NEAR(world.time().time - diedAt, 5.0, 0.1);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), kBase);
    // The hero is looked up again because the reload made a new one; full health on the next line
    // confirms it.
    ASSERT_TRUE(Hero<Movement>(session));
    EXPECT_EQ(Hero<Movement>(session)->health, 100.f);
    EXPECT_FALSE(world.Find("Rig/HUD/Death")->GetComponent<eng::Image>()->IsActiveAndEnabled());
    // Three more seconds give a repeated reload time to happen, which would raise the count to 2.
    pilot.RunUntil([] { return false; }, 3.f, "a second reload that should not come");
    EXPECT_EQ(loads, 1);
}

TEST(OlderChapters, TheTitleCardLeadsIntoTheOldTownHalfASecondLater) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("ChapterCard"));
    eng::World& world = session.world();
    // The card is launched by name and its index read from the world, so the wait below can tell
    // when the scene changes.
    const int card = world.ActiveSceneBuildIndex();
    testsupport::Autopilot pilot(world, {Goal::StandStill()}, OlderHero());
    ASSERT_TRUE(pilot.RunUntil([&] { return world.ActiveSceneBuildIndex() != card; }, 2.f, "the old town"));
    // The time is compared directly with 0.5, which relies on the clock starting near zero at
    // launch and running on through the scene change.
    EXPECT_NEAR(world.time().time, 0.5, 0.05);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), kBase);
    EXPECT_TRUE(world.Find(kHero));
}

// The chapter strip at the top of every chapter's HUD, clicked.
struct StripCase {
    std::string button;
    int from, loads;
};
// GoogleTest uses this to describe the case when a check fails; without it the parameter would be
// printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const StripCase& c) {
    return os << c.button << " in build index " << c.from << " loads " << c.loads;
}

// The fixture adds nothing of its own and only ties the parameter type to the test below.
class ChapterStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(ChapterStrip, LoadsItsScene) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(GetParam().from));
    testsupport::Autopilot pilot(session.world(), {Goal::Click("Rig/HUD/Chapters/" + GetParam().button)}, OlderHero());
    ASSERT_TRUE(pilot.RunGoals(3.f));
    // The goal ends with the click, so a short wait leaves the load time to finish.
    pilot.RunUntil([] { return false; }, 0.2f, "the load");
    EXPECT_EQ(session.world().ActiveSceneBuildIndex(), GetParam().loads);
}

// Each case starts in a scene other than its target, so a button that did nothing could not pass:
// One, for example, must lead from 28 to 27. The button's name becomes the test's suffix, so it
// must be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chapters, ChapterStrip,
                         ::testing::Values(StripCase{"One", kHat, kBase}, StripCase{"Two", kBase, kHat},
                                           StripCase{"Three", kHat, kSaw}, StripCase{"Title", kSaw, 0}),
                         [](const ::testing::TestParamInfo<StripCase>& info) { return info.param.button; });

TEST(OlderChapters, QuitSavesThePreferencesAndEndsTheGame) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kSaw));
    // The test does not call a save itself, so finding the 3 on disk afterwards depends on what
    // the game does with its preferences.
    eng::Preferences::Shared().SetInt("QuitProbe", 3);
    testsupport::Autopilot pilot(session.world(), {Goal::Click("Rig/HUD/Chapters/Quit")}, OlderHero());
    ASSERT_TRUE(pilot.RunGoals(3.f));
    pilot.Step();
    EXPECT_TRUE(session.world().QuitRequested());
    EXPECT_EQ(session.IntOnDisk("QuitProbe"), 3) << "on disk before the game ends";
}

TEST(OlderChapters, TheRoofPadTakesHimBackToTheStreetStart) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kBase));
    session.world().Find(kHero)->transform().SetPosition({-389.67f, 9.56f, 449.9f});   // as the garage pad does
    // The pad puts him where the chapter starts, so a death screen's reload must not pass for it.
    int loads = 0;
    auto counting = session.world().OnSceneLoaded.Subscribe([&loads](eng::Scene&) { ++loads; });
    // The roof's police first, as on the way through; then the pad. A dead hero is no arrival.
    testsupport::Autopilot pilot(session.world(), {
        Goal::KillAllNear({-389.f, 9.f, 463.f}, 25.f),
        Goal::GoUntil("BackToStreet", "he is back in the street", [&] {
            // The hero must exist first, because a missing one is reported at the origin, whose z
            // of 0 is also below 120. He sets out from z 449.9, so the limit cannot be met before
            // the pad moves him.
            return session.world().Find(kHero) && HeroAt(session).z < 120.f;
        })}, OlderHero());
    ASSERT_TRUE(pilot.RunGoals(60.f));
    EXPECT_EQ(loads, 0);
    EXPECT_LT(glm::distance(eng::vec2(HeroAt(session).x, HeroAt(session).z), eng::vec2(-38.28f, 54.82f)), 0.5f);
}

TEST(OlderChapters, TheBackRoomDoorLeadsToItsFixedIndexOrStays) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kSaw));
    eng::World& world = session.world();
    // Asked before the drive, since the answer decides which of the two outcomes is expected
    // below.
    const bool built = world.HasScene(19);
    eng::LogCapture log;
    testsupport::Autopilot pilot(world, {
        Goal::GoUntil("BackRoom", "he is in its doorway", [&] {
            // Either outcome ends the goal: the scene changes, or the log reports that the index
            // is empty. The capture is opened before the drive so that this message is not missed.
            return world.ActiveSceneBuildIndex() != kSaw || log.Contains("build index 19 holds no scene");
        })}, OlderHero());
    ASSERT_TRUE(pilot.RunGoals(60.f));
    // He stays in the doorway a second longer, so a door that kept trying would log its message
    // again and break the count of one.
    pilot.RunUntil([] { return false; }, 1.f, "a moment in the doorway");
    if (built) {
        EXPECT_EQ(world.ActiveSceneBuildIndex(), 19);
    } else {
        EXPECT_EQ(world.ActiveSceneBuildIndex(), kSaw) << "no scene there: the sawmill stays";
        EXPECT_EQ(log.Count("build index 19 holds no scene"), 1);
        EXPECT_TRUE(world.Find(kHero));
    }
}

} // namespace
} // namespace olderchapterstest
