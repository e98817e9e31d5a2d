// The older game's three chapters played from their content files by the autopilot, through the on-screen
// stick and buttons only: each from its start to its way out, and a death screen that reloads its
// chapter once.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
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
    if (withSaw) s.skills.push_back({"Rig/HUD/Saw", 8.f, 1, 1.f, true});
    return s;
}

template <class T> T* Hero(testsupport::LevelSession& session) {
    eng::GameObject* o = session.world().Find(kHero).Get();
    return o ? o->GetComponent<T>().Get() : nullptr;
}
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
    EXPECT_FALSE(CarroPanchoQuemado::explotado);
    EXPECT_EQ(world.SceneNameAt(scene()), "ChapterHat");
}

TEST(OlderChapters, TheHatChapterFromTheStreetOverTheRoofsToTheWayDown) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kHat));
    eng::World& world = session.world();
    // Where each of the two teleports put him down.
    eng::vec3 lifted{0.f}, through{0.f};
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
    auto counting = world.OnSceneLoaded.Subscribe([&loads](eng::Scene&) { ++loads; });
    // He drives up to the police and waits there while they kick him out of his chair.
    testsupport::Autopilot pilot(world, {Goal::ReachPoint({-38.f, 6.f, 70.f}, 2.f), Goal::StandStill()}, OlderHero());
    double diedAt = -1.0;
    ASSERT_TRUE(pilot.RunUntil([&] {
        auto* hero = Hero<Movement>(session);
        if (hero && hero->health <= 0.f && diedAt < 0.0) diedAt = world.time().time;
        return diedAt >= 0.0;
    }, 120.f, "his death"));
    pilot.Step();
    auto* screen = world.Find("Rig/HUD/Death").Get();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetComponent<eng::Image>()->IsActiveAndEnabled());
    EXPECT_FALSE(world.Find(kHero)) << "the death screen takes the hero away";
    ASSERT_TRUE(pilot.RunUntil([&] { return loads > 0; }, 6.f, "the reload"));
    EXPECT_NEAR(world.time().time - diedAt, 5.0, 0.1);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), kBase);
    ASSERT_TRUE(Hero<Movement>(session));
    EXPECT_EQ(Hero<Movement>(session)->health, 100.f);
    EXPECT_FALSE(world.Find("Rig/HUD/Death")->GetComponent<eng::Image>()->IsActiveAndEnabled());
    pilot.RunUntil([] { return false; }, 3.f, "a second reload that should not come");
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace olderchapterstest
