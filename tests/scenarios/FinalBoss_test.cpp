// Bob played through both phases from the content files by the autopilot, through the input module
// only: the first phase falls to the pistol while the melee spins his punches away, fades out, and the
// second phase loads 3 s later; there Bob punches and shoots until his 18th counted attack sends him
// away for the car thrower's 25 s, comes back, and his defeat completes the story as level 21 does.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/bosses/Level21.h"
#include "game/bosses/SuSController.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "game/bosses/SusLanzaAutos.h"
#include "game/missions/Level21Controller.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace finalboss {
namespace {

using testsupport::Goal;

const std::string kStart = "Rig/Briefing/Panel/Card/Start";

std::string FadeState(eng::World& world) {
    eng::GameObject* fade = world.Find("BobFade").Get();
    auto animator = fade ? fade->GetComponentInChildren<eng::Animator>() : eng::Ref<eng::Animator>();
    return animator ? animator->CurrentStateName() : "";
}

TEST(FinalBoss, TheAutopilotBeatsBothPhasesThroughTheTeleportAndTheCarThrower) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch("FinalBossPhase1"));
    eng::World& world = session.world();
    const int firstIndex = world.ActiveSceneBuildIndex();
    ASSERT_TRUE(world.FindObjectOfType<SuSController>());

    // ---- the first phase: the pistol on 1 from a few metres; the melee keeps him spinning
    testsupport::AutopilotSettings shooter;
    shooter.attackRange = 7.f;
    shooter.skills = {{"1", 12.f, 1, 1.1f}};
    shooter.alive = [](const eng::GameObject& o) {
        auto bob = o.GetComponent<SuSController>();
        return bob && bob->health > 0.f;
    };
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, shooter);
    int punches = 0;
    bool wasPunching = false;
    ASSERT_TRUE(pilot.RunUntil([&] {
        auto bob = world.FindObjectOfType<SuSController>();
        if (!bob) return true;
        if (bob->pateando && !wasPunching) ++punches;
        wasPunching = bob->pateando;
        return bob->DeathStarted();
    }, 150.f, "the first phase's defeat"));
    const double defeated = world.time().time;
    EXPECT_GE(punches, 1) << "he punched at least once";
    auto player = world.FindObjectOfType<PlayerController>();
    ASSERT_TRUE(player);
    EXPECT_GT(player->Health, 0.f);

    int loads = 0;
    double loadedAt = 0.0;
    auto loaded = world.OnSceneLoaded.Subscribe([&](eng::Scene&) {
        ++loads;
        loadedAt = world.time().time;
    });
    bool faded = false;
    ASSERT_TRUE(pilot.RunUntil([&] {
        if (loads == 0) faded = faded || FadeState(world) == "fadeout";
        return loads > 0;
    }, 5.f, "the second phase's scene"));
    EXPECT_TRUE(faded) << "the fade-out played while the scene waited";
    EXPECT_NEAR(loadedAt - defeated, 3.0, 0.1) << "3 s of game time after the defeat";
    EXPECT_EQ(world.ActiveSceneBuildIndex(), firstIndex + 1);

    // ---- the second phase: melee, and nothing to aim at while he is away
    auto bob = world.FindObjectOfType<SusControllerFaseDos>();
    auto thrower = world.FindObjectOfType<SusLanzaAutos>();
    auto formSwitch = world.FindObjectOfType<Level21>();
    ASSERT_TRUE(bob && thrower && formSwitch);
    auto mission = world.FindObjectOfType<Level21Controller>();
    ASSERT_TRUE(mission);
    ASSERT_EQ(bob->Level21Controller, mission) << "the second phase reports to the scene's mission";

    testsupport::AutopilotSettings brawler;
    brawler.attackRange = 3.f;
    brawler.skills = {};
    brawler.alive = [](const eng::GameObject& o) {
        auto two = o.GetComponent<SusControllerFaseDos>();
        return two && two->Enabled() && two->health > 0.f;
    };
    testsupport::Autopilot second(world, {Goal::Click(kStart), Goal::Survive("Bob's defeat", [&] { return !bob; })}, brawler);
    int counted = 0, requests = 0, cars = 0;
    float lastTp = 0.f;
    double requestedAt = -1.0, throwerOn = -1.0, throwerOff = -1.0, walkerBack = -1.0;
    bool requested = false, throwing = true, walking = true;   // the thrower is switched off on the first frame
    int carsSeen = 0;
    ASSERT_TRUE(second.RunUntil([&] {
        if (!bob) return true;
        // A shot counts and asks in one frame; a punch's count shows a frame before the request.
        const int shotInTheSameFrame = int(lastTp) == SusControllerFaseDos::kTeleportAfter - 1 ? 1 : 0;
        if (bob->tepear && !requested) {
            ++requests;
            if (requestedAt < 0.0) {
                requestedAt = world.time().time;
                EXPECT_EQ(counted + shotInTheSameFrame, SusControllerFaseDos::kTeleportAfter) << "the 18th counted attack asks";
            }
        }
        if (bob->contadorTp > lastTp) counted += int(bob->contadorTp - lastTp);
        lastTp = bob->contadorTp;
        requested = bob->tepear;
        if (thrower->Enabled() && !throwing && throwerOn < 0.0) throwerOn = world.time().time;
        if (!thrower->Enabled() && throwing && throwerOn >= 0.0 && throwerOff < 0.0) throwerOff = world.time().time;
        throwing = thrower->Enabled();
        if (bob->Enabled() && !walking && requestedAt >= 0.0 && walkerBack < 0.0) walkerBack = world.time().time;
        walking = bob->Enabled();
        int now = 0;
        world.ForEachObject([&](const eng::GameObject& o) { now += o.Name() == "ThrownCar" && !o.IsBeingDestroyed(); });
        if (now > carsSeen) cars += now - carsSeen;
        carsSeen = now;
        return false;
    }, 240.f, "the second phase's defeat"));

    EXPECT_GE(requests, 1);
    ASSERT_GE(requestedAt, 0.0) << "he asked to teleport";
    EXPECT_NEAR(throwerOn - requestedAt, 0.0, 0.05) << "the thrower takes over in the frame of the request";
    EXPECT_NEAR(throwerOff - throwerOn, 25.0, 0.1) << "for 25 s";
    EXPECT_NEAR(walkerBack - throwerOn, 27.5, 0.1) << "the walker fights again 2.5 s after he shows";
    EXPECT_GE(cars, 1) << "cars came while the thrower stood in the arena";
    EXPECT_TRUE(mission->doneMission) << "the defeat completes the mission";
    ASSERT_TRUE(world.FindWithTag("Player")) << "the player lived through it";
    ASSERT_TRUE(second.RunUntil([&] { return session.Active("Rig/Panels/Win"); }, 5.f, "the win panel"));
    EXPECT_EQ(session.IntOnDisk("Done Level 21"), 1) << "the story is completed as level 21 completes it";
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 22"), -1);

    // The story has no level after this one: Next plays the second phase again.
    second.SetGoals({Goal::Click("Rig/Panels/Win/Next")});
    ASSERT_TRUE(second.RunGoals(5.f));
    second.RunUntil([] { return false; }, 0.5f, "the scene change");
    EXPECT_EQ(world.ActiveSceneBuildIndex(), firstIndex + 1);
    EXPECT_FALSE(mission) << "the scene was loaded again";
    EXPECT_TRUE(world.FindObjectOfType<SusControllerFaseDos>()) << "Bob stands again";
}

} // namespace
} // namespace finalboss
