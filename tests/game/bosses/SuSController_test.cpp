// Bob on foot, both phases: the chase and the punch with its wind-down, the punch that lands, is parried
// or misses, the hits it takes, the stacking stun, the clock's late hold, and the single death of each
// phase (the next scene 3 s after the first, the mission report after the second).
#include "BobFixture.h"

#include "engine/core/Log.h"
#include "game/bosses/FadeoutControllerSUs.h"
#include "game/bosses/HealthBarBob1.h"
#include "game/bosses/SUsfasedosFADE.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/Level21Controller.h"

namespace bosstest {
namespace {

using Bob = BobTest;

// The times bracket two separate ends: the wind-down at 3.3 s lies between the checks at 3.2 s and
// 3.4 s, and the attack pause at 3.5 s between those at 3.4 s and 3.6 s. The speed therefore
// returns while pateando is still set.
TEST_F(Bob, ChasesWalkingPunchesStandsForTheWindDownAndThenRunsAtNineteen) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 10.f});
    auto bob = SpawnBob<SuSController>({0.f, 0.f, 0.f}, player);
    Step(2);
    EXPECT_EQ(State(*bob), "SusCamina");
    EXPECT_NEAR(glm::distance(bob->agent->Destination(), eng::vec3(0.f, 0.f, 10.f)), 0.f, 0.5f);

    // From 10 m to 2 m brings the player into punching range, so the next step starts the punch
    // instead of the walk.
    player->transform().SetPosition({0.f, 0.f, 2.f});
    Step();
    EXPECT_TRUE(bob->pateando);
    EXPECT_TRUE(bob->alreadyAttacked);
    EXPECT_EQ(State(*bob), "SusPega");
    EXPECT_FLOAT_EQ(bob->agent->speed, 0.f);
    StepSeconds(3.2f);
    EXPECT_FLOAT_EQ(bob->agent->speed, 0.f) << "still winding down at 3.2 s";
    EXPECT_TRUE(bob->pateando);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(bob->agent->speed, SusBrawler::kRecoveredSpeed) << "19 after 3.3 s, whatever the scene gave";
    EXPECT_TRUE(bob->pateando) << "the pause is the scene's 3.5 s";
    // Were he still within reach when the pause ends, a new punch could set pateando again at once
    // and hide that it had fallen.
    player->transform().SetPosition({0.f, 0.f, 30.f});   // out of sight before it ends
    StepSeconds(0.2f);
    EXPECT_FALSE(bob->pateando);
    EXPECT_EQ(State(*bob), "New State");
}

// One row of the punch table. The counted value is read only for second-phase rows, so the
// first-phase rows leave it at 0.
struct PunchCase {
    const char* name;
    bool secondPhase;
    bool spinning;
    bool stepsAway;       // leaves the sphere before the punch lands
    float healthLost;
    bool parried;
    float counted;        // the second phase's attack count after it
    friend std::ostream& operator<<(std::ostream& out, const PunchCase& c) { return out << c.name; }
};
class Punch : public Bob, public testing::WithParamInterface<PunchCase> {};

// The punch starts in the first step and lands between 0.4 s and 0.6 s later. Spinning and
// stepping away are set in between, after the punch has begun, so what counts is the player's
// state when the event fires and not when the swing started.
TEST_P(Punch, LandsAtTheAnimationEventUnlessParriedOrMissed) {
    const auto& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    // A reference to the common base holds either phase, so the same checks run on both.
    eng::Ref<SusBrawler> bob;
    if (c.secondPhase) bob = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, player);
    else bob = SpawnBob<SuSController>({0.f, 0.f, 0.f}, player);
    Step();
    ASSERT_TRUE(bob->pateando);
    player->Spinning = c.spinning;
    if (c.stepsAway) player->transform().SetPosition({0.f, 0.f, 9.f});
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(player->Health, player->MaxHp) << "nothing before the event";
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(player->MaxHp - player->Health, c.healthLost);
    EXPECT_EQ(bob->parry->IsPlaying(), c.parried);
    // The sound and the plasma go with lost health, so a parry or a miss must show neither.
    EXPECT_EQ(bob->EnergiaSonido->IsPlaying(), c.healthLost > 0.f);
    EXPECT_EQ(Count("Plasma"), c.healthLost > 0.f ? 1 : 0);
    if (c.secondPhase) {
        auto two = bob.Get();
        // The casts hold because secondPhase chose the spawned type above. Both counters must move
        // together: a parried punch still raises each to 1, while a miss leaves each at 0.
        EXPECT_FLOAT_EQ(static_cast<SusControllerFaseDos*>(two)->contadorAtaques, c.counted);
        EXPECT_FLOAT_EQ(static_cast<SusControllerFaseDos*>(two)->contadorTp, c.counted);
    }
}
// Each phase gets the same three outcomes: landed, parried and missed. The name of a row becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Phases, Punch, testing::Values(
    PunchCase{"FirstLands", false, false, false, 30.f, false, 0.f},
    PunchCase{"FirstParried", false, true, false, 0.f, true, 0.f},
    PunchCase{"FirstMisses", false, false, true, 0.f, false, 0.f},
    PunchCase{"SecondLandsAndCounts", true, false, false, 30.f, false, 1.f},
    PunchCase{"SecondParriedStillCounts", true, true, false, 0.f, true, 1.f},
    PunchCase{"SecondMissCountsNothing", true, false, true, 0.f, false, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    const char* name;
    bool secondPhase;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*hit)(SusBrawler&);
    bool blood;
    friend std::ostream& operator<<(std::ostream& out, const HitCase& c) { return out << c.name; }
};
class Hits : public Bob, public testing::WithParamInterface<HitCase> {};

// Every kind takes 25 from 100, so the health check is the same for all rows and only the blood
// and the flash tell them apart. No player is needed, since the hits are called directly.
TEST_P(Hits, LowerHealthWithBloodOnlyForBlowsAndFlashOnlyInTheSecondPhase) {
    const auto& c = GetParam();
    eng::Ref<SusBrawler> bob;
    if (c.secondPhase) bob = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, {});
    else bob = SpawnBob<SuSController>({0.f, 0.f, 0.f}, {});
    Step();
    c.hit(*bob);
    EXPECT_FLOAT_EQ(bob->health, 75.f);
    EXPECT_EQ(Count("Blood"), c.blood ? 1 : 0);
    EXPECT_EQ(bob->GetComponent<HitFlash>()->Flashing(), c.secondPhase);
}
// The blow is called through the concrete class, so the cast in a row has to agree with its
// secondPhase flag; a row that mixed them would cast the boss to a type it is not.
INSTANTIATE_TEST_SUITE_P(Kinds, Hits, testing::Values(
    HitCase{"FirstPlain", false, [](SusBrawler& b) { b.TakeDamage(25); }, false},
    HitCase{"FirstBlow", false, [](SusBrawler& b) { static_cast<SuSController&>(b).TakeDamageByHit(25); }, true},
    HitCase{"FirstHat", false, [](SusBrawler& b) { b.TakeDamageByHat(25); }, true},
    HitCase{"SecondPlain", true, [](SusBrawler& b) { b.TakeDamage(25); }, false},
    HitCase{"SecondBlow", true, [](SusBrawler& b) { static_cast<SusControllerFaseDos&>(b).TakeDamageByHit(25.f); }, true},
    HitCase{"SecondHat", true, [](SusBrawler& b) { b.TakeDamageByHat(25); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The second stun comes when 0.5 s are left and makes them 1.5 s, so the whole lasts 2 s. The
// check at 1.9 s proves the adding: had the second call merely restarted the stun, it would have
// ended at 1.5 s.
TEST_F(Bob, AFartStunStacksShowsSusPedoInSightAndCountsNoAchievement) {
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    auto bob = SpawnBob<SuSController>({0.f, 0.f, 0.f}, player);
    Step();
    bob->StunByPedo(1.f);
    StepSeconds(0.5f);
    bob->StunByPedo(1.f);   // adds to the time left
    EXPECT_TRUE(bob->stuneado);
    EXPECT_FLOAT_EQ(bob->agent->speed, 0.f);
    EXPECT_EQ(State(*bob), "SusPedo");
    StepSeconds(1.4f);
    EXPECT_TRUE(bob->stuneado) << "1.9 s of the 2 s";
    StepSeconds(0.2f);
    EXPECT_FALSE(bob->stuneado);
    // The end of a stun gives the same speed as the end of a punch's wind-down, not the speed the
    // agent had before.
    EXPECT_FLOAT_EQ(bob->agent->speed, SusBrawler::kRecoveredSpeed);
    EXPECT_EQ(Progress("stuns"), 0);
}

// At 30 m the player is out of sight, where the boss shows New State. The stun state is only shown
// to a player in sight, so three steps later nothing may have changed.
TEST_F(Bob, AStunOutOfSightKeepsTheLastState) {
    auto player = SpawnPlayer({0.f, 0.f, 30.f});
    auto bob = SpawnBob<SuSController>({0.f, 0.f, 0.f}, player);
    Step();
    ASSERT_EQ(State(*bob), "New State");
    bob->StunByPedo(1.f);
    Step(3);
    EXPECT_EQ(State(*bob), "New State");
}

// The freeze is driven by the player's own clock events, which the boss must already be listening
// to after its first step.
TEST_F(Bob, FreezesOneFrameAfterTheClockKeepsItsTiltAndThawsWithTheClock) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 10.f});
    auto bob = SpawnBob<SuSController>({0.f, 0.f, 0.f}, player);
    Step();
    bob->transform().SetEulerAngles({10.f, 0.f, 5.f});
    player->OnClockSkillStart.Raise();
    EXPECT_FALSE(bob->isTimeStop) << "not in the frame the clock starts";
    Step();
    ASSERT_TRUE(bob->isTimeStop);
    EXPECT_FLOAT_EQ(bob->animator->speed, 0.f);
    EXPECT_TRUE(bob->agent->isStopped);
    EXPECT_FALSE(bob->agent->updatePosition);
    const eng::vec3 at = bob->transform().Position();
    // Knocks the frozen body out of its pose to prove the tilt is put back: x and z must return to
    // 10 and 5, the values from before the freeze. The heading is left unchecked.
    bob->transform().SetEulerAngles({40.f, 30.f, 40.f});
    StepSeconds(1.f);
    EXPECT_NEAR(bob->transform().EulerAngles().x, 10.f, 0.1f);
    EXPECT_NEAR(bob->transform().EulerAngles().z, 5.f, 0.1f);
    EXPECT_LT(glm::distance(bob->transform().Position(), at), 1e-3f) << "held while the player is in sight";
    player->OnClockSkillEnd.Raise();
    EXPECT_FALSE(bob->isTimeStop);
    EXPECT_FLOAT_EQ(bob->animator->speed, 1.f);
    EXPECT_TRUE(bob->agent->updatePosition);

    // The end has to cancel a freeze that is still waiting for its frame. If it did not, the boss
    // would freeze after the clock was over, with no later end to wake it.
    player->OnClockSkillStart.Raise();
    player->OnClockSkillEnd.Raise();   // over before the frame's delay: nothing freezes
    Step(2);
    EXPECT_FALSE(bob->isTimeStop);
}

// The second hit brings the damage to 120 of 100 health, and the chain kill follows in the same
// frame, so each later check asks whether the death ran once.
TEST_F(Bob, TheFirstPhaseDiesOnceStaysAndLoadsTheNextSceneThreeSecondsLater) {
    auto& changer = Make("Changer");
    changer.AddComponent<ChangeSceneManager>();
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    auto bob = SpawnBob<SuSController>({0.f, 0.f, 0.f}, player);
    auto& fade = Make("Fade");
    // The fade object stays inactive until its obj is set, so the component wakes with its boss
    // already known.
    fade.SetActive(false);
    Make("Model", &fade.transform()).AddComponent<eng::Animator>()->controller = BobAnimator();
    fade.AddComponent<FadeoutControllerSUs>()->obj = bob->Object();
    fade.SetActive(true);
    Step();
    eng::LogCapture log;
    bob->TakeDamage(60);
    bob->TakeDamageByHit(60);
    bob->DestroyByChain();   // three kinds in one frame
    EXPECT_NE(fade.GetComponentInChildren<eng::Animator>()->CurrentStateName(), "fadeout");
    Step(2);
    EXPECT_TRUE(bob->DeathStarted());
    EXPECT_FLOAT_EQ(bob->sightRange, 0.f);
    EXPECT_FALSE(bob->agent->Enabled());
    EXPECT_EQ(fade.GetComponentInChildren<eng::Animator>()->CurrentStateName(), "fadeout");
    // Two frames and 2.8 s stay short of the three seconds, and the 0.3 s after that pass them.
    // The further 4 s would reveal a second load started by the other killing calls.
    StepSeconds(2.8f);
    EXPECT_EQ(log.Count("cannot be loaded"), 0);
    StepSeconds(0.3f);
    EXPECT_EQ(log.Count("cannot be loaded"), 1) << "one load, 3 s after the defeat";
    StepSeconds(4.f);
    EXPECT_EQ(log.Count("cannot be loaded"), 1);
    EXPECT_TRUE(bob) << "the body stays, without gibs";
    EXPECT_EQ(Progress("kills"), 0);
}

// Unlike the first phase, whose body stays, this one is removed. Two killing hits land before the
// next step, and the controller has to be set by then for the report to reach it.
TEST_F(Bob, TheSecondPhaseReportsItsDeathOnceAndGoes) {
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    auto bob = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, player);
    auto mission = Make("Mission").AddComponent<Level21Controller>();
    bob->Level21Controller = mission;
    Step();
    bob->TakeDamageByHit(200.f);
    bob->TakeDamage(200);
    Step(2);
    EXPECT_TRUE(mission->doneMission);
    EXPECT_FALSE(bob) << "removed at the end of the frame of its death";
    EXPECT_EQ(Progress("kills"), 0);
}

// No controller is assigned, so the report has nowhere to go: the death must log that a single
// time for three killing calls and still remove the body.
TEST_F(Bob, ASecondPhaseWithoutItsControllerSaysSoOnceAndStillDies) {
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    auto bob = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, player);
    Step();
    eng::LogCapture log;
    bob->TakeDamage(200);
    bob->TakeDamageByHat(200);
    bob->DestroyByChain();
    Step(3);
    EXPECT_EQ(log.Count("no Level21Controller set"), 1);
    EXPECT_FALSE(bob);
}

TEST_F(Bob, ItsSliderFadeAndCaptionReadADestroyedBossAsGone) {
    auto player = SpawnPlayer({0.f, 0.f, 8.f});
    auto bob = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, player);
    auto& fade = Make("Fade");
    fade.SetActive(false);
    Make("Model", &fade.transform()).AddComponent<eng::Animator>()->controller = BobAnimator();
    fade.AddComponent<SUsfasedosFADE>()->obj = bob->Object();
    fade.SetActive(true);
    Step();
    // No damage is dealt, so nothing of the boss's own death has run and the fade can only learn
    // of the end from its reference turning empty.
    world.Destroy(bob->Object());   // as a level might, health still above 0
    Step(2);
    EXPECT_EQ(fade.GetComponentInChildren<eng::Animator>()->CurrentStateName(), "fadeout");

    auto first = SpawnBob<SuSController>({5.f, 0.f, 0.f}, player, "Bob1");
    auto& o = Make("Slider");
    // As with the fade, the bar is built inactive, with its slider first and its boss set, so that
    // it finds both on waking.
    o.SetActive(false);
    o.AddComponent<eng::Slider>();
    o.AddComponent<HealthBarBob1>()->obj = first->Object();
    o.SetActive(true);
    Step();
    // Proves the bar held a live boss before the destruction; without this, the later check could
    // pass for a bar that never found one.
    EXPECT_TRUE(o.GetComponent<HealthBarBob1>()->sniper);
    world.Destroy(first->Object());
    Step(2);
    EXPECT_FALSE(world.Find("Slider")) << "a stale handle reads as gone, never as freed memory";
}

} // namespace
} // namespace bosstest
