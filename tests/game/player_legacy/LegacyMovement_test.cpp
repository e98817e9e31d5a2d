/*
 * Drives the older heroes through their public skill, jump and axis inputs and checks what they do
 * to targets, body and animator. Skill hits are read from the call log, which the fixture fills by
 * observing the damage dispatch, so a test sees which operation ran on which type and with what
 * amount. A first step comes before most actions: it runs start, which resets fields, and takes
 * the zero countdowns below 0 so that skills are ready. The three chapters share one base type but
 * have different target lists.
 */
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/OnScreenJoystick.h"
#include "game/player/ControllerSpinMotoAnimacion.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/MovementSombrero.h"
#include "tests/game/player_legacy/LegacyFixture.h"
#include "support/NamedCase.h"

using namespace legacytest;
using eng::vec3;

// ------------------------------------------------------------------------------------------- buttons

enum class Skill { Melee, Fart, Explosion };
// One button in one pause state. The enemy stands 3 units away, within reach of all three skills,
// so an empty log can only come from the pause.
struct GateCase : testsupport::NamedCase {
    Skill skill;
    bool paused;
    const char* expected;   // the call on an Enemy in range, "" for none
};
class LegacyGate : public LegacyTest, public testing::WithParamInterface<GateCase> {};

TEST_P(LegacyGate, CountdownStopsAtFirstNegativeAndPauseRefuses) {
    const auto& c = GetParam();
    Floor();
    auto hero = Hero<Movement>();
    Target<Enemy>("Grunt", {0.f, 0.5f, 3.f});
    Step();   // start: countdowns copied from the zero cooldowns, then one frame below 0
    // Set after the first step, because start clears the pause.
    PauseMenu::gameIsPaused = c.paused;
    auto press = [&] {
        if (c.skill == Skill::Melee) hero->Skill1();
        else if (c.skill == Skill::Fart) hero->Skill2();
        else hero->Skill3();
    };
    // The first press finds the countdown negative and sets it back to the cooldown of 0. Since 0
    // is not negative, the second press is refused, and the log holds one call.
    press();
    press();   // countdown is 0 now: not ready until the next frame
    if (!*c.expected) {
        EXPECT_TRUE(Calls().empty());
        return;
    }
    ASSERT_EQ(Calls(), std::vector<std::string>{c.expected});
    // One frame takes the countdown from 0 to -0.02, so the next press works and the log grows
    // from one call to two.
    Step();
    press();
    EXPECT_EQ(Calls().size(), 2u);
}
INSTANTIATE_TEST_SUITE_P(Buttons, LegacyGate, testing::Values(
    GateCase{"Melee", Skill::Melee, false, "Enemy.TakeDamageByHit(10)"},
    GateCase{"Fart", Skill::Fart, false, "Enemy.StunByPedo()"},
    GateCase{"Explosion", Skill::Explosion, false, "Enemy.TakeDamage(100)"},
    GateCase{"MeleePaused", Skill::Melee, true, ""},
    GateCase{"FartPaused", Skill::Fart, true, ""},
    GateCase{"ExplosionPaused", Skill::Explosion, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyTest, FartReadyFlagFollowsItsCountdownAndMeleeRaisesSpinForHalfASecond) {
    Floor();
    auto hero = Hero<Movement>();
    // Must precede the first step, which copies it into the countdown. After one frame about 0.98
    // s is left, and 1 s later the value is negative and the flag rises.
    hero->Skill2CD = 1.f;
    Step();
    EXPECT_FALSE(hero->pedoAct);
    StepSeconds(1.f);
    EXPECT_TRUE(hero->pedoAct);
    // The press restarts the countdown, but the flag is only looked at after the next frame. The
    // spin flag below is different: it is already up when Skill1 returns.
    hero->Skill2();
    Step();
    EXPECT_FALSE(hero->pedoAct);

    hero->Skill1();
    EXPECT_TRUE(hero->girando);
    StepSeconds(0.4f);
    EXPECT_TRUE(hero->girando);
    StepSeconds(0.2f);
    EXPECT_FALSE(hero->girando);
}

// ---------------------------------------------------------------------------------------- target lists

enum class Chapter { Base, Hat, Chainsaw };
// One skill of one chapter against one type of target. The expected text follows the log's format:
// type, operation, then the amount as a whole number, or empty brackets when the row passes none.
struct RowCase : testsupport::NamedCase {
    Chapter chapter;
    Skill skill;
    // The numbers are the case labels of the switch in the test, so the two must be changed
    // together.
    int receiver;           // index into the stand-ins below
    const char* expected;   // "" when the chapter's list does not reach this receiver
};
class LegacyRows : public LegacyTest, public testing::WithParamInterface<RowCase> {};

TEST_P(LegacyRows, EachChapterCallsItsRowsOnly) {
    const auto& c = GetParam();
    Floor();
    // The base type can hold any of the three chapter heroes, so the skills below are called the
    // same way for each.
    eng::Ref<LegacyMovement> hero;
    if (c.chapter == Chapter::Base) hero = Hero<Movement>();
    else if (c.chapter == Chapter::Hat) hero = Hero<MovementSombrero>();
    else hero = Hero<MovementMotocierra>();
    const vec3 at{2.f, 0.5f, 0.f};
    switch (c.receiver) {
    case 0: Target<Npc>("T", at); break;
    case 1: Target<HatBoss>("T", at); break;
    case 2: Target<BazookaEnemySombrero>("T", at); break;
    case 3: Target<PoliScriptMoto>("T", at); break;
    case 4: Target<MotocierraBoss>("T", at); break;
    case 5: Target<EnemyAttack>("T", at); break;
    case 6: Target<ExplosionAuto>("T", at); break;
    case 7: Target<SusControllerFaseDos>("T", at); break;
    }
    // Without this frame the countdown would not be negative and the skill would be refused, which
    // would make the rows that expect no call pass for the wrong reason.
    Step();
    if (c.skill == Skill::Melee) hero->Skill1();
    else if (c.skill == Skill::Fart) hero->Skill2();
    else hero->Skill3();
    // The whole log is compared, so a second call on the same target fails too. In the other
    // branch front() is evaluated only when the check fails, and then the log is not empty.
    if (*c.expected) EXPECT_EQ(Calls(), std::vector<std::string>{c.expected});
    else EXPECT_TRUE(Calls().empty()) << Calls().front();
}
// The same receiver appears under different chapters to show that the list decides. Receiver 2
// gets no call from the base melee but takes 10 from the hat chapter's. The chainsaw melee calls
// TakeDamage, the operation used by explosions, but with the melee amount of 10 instead of 100.
INSTANTIATE_TEST_SUITE_P(Lists, LegacyRows, testing::Values(
    RowCase{"BaseMeleeNpc", Chapter::Base, Skill::Melee, 0, "npc.TakeDamageByHit(10)"},
    RowCase{"BaseMeleeHatBoss", Chapter::Base, Skill::Melee, 1, "HatBoss.TakeDamageByHit(10)"},
    RowCase{"BaseMeleeSkipsHatGrunt", Chapter::Base, Skill::Melee, 2, ""},
    RowCase{"HatMeleeHatGrunt", Chapter::Hat, Skill::Melee, 2, "BazookaEnemySombrero.TakeDamageByHit(10)"},
    RowCase{"HatMeleeSkipsChainsawPolice", Chapter::Hat, Skill::Melee, 3, ""},
    RowCase{"ChainsawMeleePoliceTakesExplosionDamage", Chapter::Chainsaw, Skill::Melee, 3, "PoliScriptMoto.TakeDamage(10)"},
    RowCase{"ChainsawMeleeBossTakesExplosionDamage", Chapter::Chainsaw, Skill::Melee, 4, "MotocierraBoss.TakeDamage(10)"},
    RowCase{"FartStunsNpcOneSecond", Chapter::Base, Skill::Fart, 0, "npc.StunByPedo(1)"},
    RowCase{"FartAddsOneSecondToBoss", Chapter::Base, Skill::Fart, 1, "HatBoss.StunByPedo(1)"},
    RowCase{"FartStartsStunRoutine", Chapter::Base, Skill::Fart, 5, "EnemyAttack.changeTime()"},
    RowCase{"FartGruntOwnTime", Chapter::Hat, Skill::Fart, 2, "BazookaEnemySombrero.StunByPedo()"},
    RowCase{"BaseFartSkipsChainsawBoss", Chapter::Base, Skill::Fart, 4, ""},
    RowCase{"ChainsawFartFinalBoss", Chapter::Chainsaw, Skill::Fart, 7, "SusControllerFaseDos.StunByPedo(1)"},
    RowCase{"ExplosionDestroysCar", Chapter::Base, Skill::Explosion, 6, "ExplosionAuto.DestruirAuto()"},
    RowCase{"BaseExplosionSkipsHatGrunt", Chapter::Base, Skill::Explosion, 2, ""},
    RowCase{"HatExplosionHatBoss", Chapter::Hat, Skill::Explosion, 1, "HatBoss.TakeDamage(100)"},
    RowCase{"ChainsawExplosionFinalBoss", Chapter::Chainsaw, Skill::Explosion, 7, "SusControllerFaseDos.TakeDamage(100)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyTest, ListsHitEveryMatchingComponentAndEveryColliderInRangeOnly) {
    Floor();
    auto hero = Hero<Movement>();
    // One collider with two matching components gives two calls. The next object is the reverse:
    // one component with two colliders, which is also called twice. That makes the four calls
    // expected below.
    auto& both = Target<Enemy>("Both", {2.f, 0.5f, 0.f});
    both.AddComponent<Npc>();
    auto& twoColliders = Target<HatBoss>("Twice", {-2.f, 0.5f, 0.f});
    twoColliders.AddComponent<eng::SphereCollider>()->radius = 0.5f;
    // The box is 1 deep, so its near face lies at 7.6 - 0.5 = 7.1.
    Target<Enemy>("Far", {0.f, 0.5f, 7.6f});   // its nearest face is beyond the melee radius of 7
    Step();
    hero->Skill1();
    // Sorted, so that the test does not depend on the order in which colliders are found.
    std::vector<std::string> sorted = Calls();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Enemy.TakeDamageByHit(10)", "HatBoss.TakeDamageByHit(10)",
                                                "HatBoss.TakeDamageByHit(10)", "npc.TakeDamageByHit(10)"}));
}

// ---------------------------------------------------------------------------------------------- steering

class LegacySteering : public LegacyTest {
protected:
    eng::Ref<Movement> hero;
    // Runs start with no input held, so each test begins with a hero that is at rest at z = 0.
    void SetUp() override {
        Floor();
        hero = Hero<Movement>();
        hero->GetComponent<eng::Rigidbody>()->useGravity = false;   // steering only
        Step();
    }
};

TEST_F(LegacySteering, KeyboardAndJoystickAddUp) {
    input().SetAxisOverride("Vertical", 1.f);
    StepSeconds(1.f);
    const float keyboardOnly = hero->transform().Position().z;
    EXPECT_NEAR(keyboardOnly, 5.f, 0.25f);

    // Both sources now give 1, and the sum of 2 doubles the 5 units per second to 10. The vertical
    // field still reads 1, so it does not hold the sum.
    input().AddJoystick("JoyLeft").SetAxes({0.f, 1.f});
    StepSeconds(1.f);
    EXPECT_NEAR(hero->transform().Position().z - keyboardOnly, 10.f, 0.5f);
    EXPECT_FLOAT_EQ(hero->vertical, 1.f);
}

TEST_F(LegacySteering, WallWithinCheckDistanceBlocksMovingButNotTurning) {
    Box("Wall", {0.f, 0.5f, 4.f}, {10.f, 3.f, 1.f});   // face at z = 3.5, within the step and the check
    // Both axes are held in the same frame, so the step forward is refused while the turn of 4
    // degrees still goes through.
    input().SetAxisOverride("Vertical", 1.f);
    input().SetAxisOverride("Horizontal", 1.f);
    Step();
    EXPECT_NEAR(hero->transform().Position().z, 0.f, 1e-3f);
    EXPECT_GT(hero->transform().EulerAngles().y, 3.f);   // 200 deg/s x 0.02 s
}

TEST_F(LegacySteering, ReversingAwayFromTheWallStillMoves) {
    Box("Wall", {0.f, 0.5f, 4.f}, {10.f, 3.f, 1.f});
    // The wall is still 3.5 units ahead, but the check follows the direction of travel. Half a
    // second at 5 units per second leads to -2.5.
    input().SetAxisOverride("Vertical", -1.f);
    StepSeconds(0.5f);
    EXPECT_NEAR(hero->transform().Position().z, -2.5f, 0.2f);
}

TEST_F(LegacyTest, JumpNeedsGroundAndItsCountdown) {
    Floor();
    auto hero = Hero<Movement>();
    // Set before start, which copies it into the jump countdown. At 0.3 s there is 0.2 s left, so
    // the jump is refused although the hero is on the ground. At 0.7 s it is ready.
    hero->JumpCD = 0.5f;
    hero->Jump();   // before start: in the air as far as it knows
    StepSeconds(0.3f);
    EXPECT_TRUE(hero->isGrounded);
    hero->Jump();
    EXPECT_NEAR(hero->GetComponent<eng::Rigidbody>()->Velocity().y, 0.f, 0.05f) << "Movement starts with its jump countdown";
    StepSeconds(0.4f);
    hero->Jump();
    EXPECT_NEAR(hero->GetComponent<eng::Rigidbody>()->Velocity().y, 4.f, 0.3f);   // (0, 2, 0) x 2 on 1 kg
    EXPECT_FALSE(hero->isGrounded);
    Step(10);
    hero->isGrounded = false;   // a contact right after take-off may set it again; only a jump clears it
    // With the countdown out of the way, the missing ground is the one reason left to refuse. A
    // jump that went through would add about 4 to the upward speed.
    hero->jumpTimer = -1.f;
    const float rising = hero->GetComponent<eng::Rigidbody>()->Velocity().y;
    hero->Jump();   // airborne
    EXPECT_LE(hero->GetComponent<eng::Rigidbody>()->Velocity().y, rising);
}

TEST_F(LegacyTest, StartResetsCollectedItemsHealthAndPause) {
    Floor();
    auto hero = Hero<MovementSombrero>();
    // Values written before the first frame are lost to start. This is why other tests step once
    // before they set health or money.
    hero->health = 5.f;
    hero->plata = 50.f;
    hero->llave = true;
    hero->jump = vec3(9.f);
    PauseMenu::gameIsPaused = true;
    Step();
    EXPECT_FLOAT_EQ(hero->health, 100.f);
    EXPECT_FLOAT_EQ(hero->plata, 0.f);
    EXPECT_FALSE(hero->llave);
    EXPECT_EQ(hero->jump, vec3(0.f, 2.f, 0.f));
    EXPECT_FALSE(PauseMenu::gameIsPaused);
}

TEST_F(LegacyTest, WithoutRigidBodyItStandsStillAndSaysSo) {
    auto& o = Make("Hero");
    auto hero = o.AddComponent<Movement>();
    eng::LogCapture log;
    Step();
    input().SetAxisOverride("Vertical", 1.f);
    // Ground and countdown are both forced to allow a jump, so the call gets as far as the missing
    // body and must cope with it.
    hero->isGrounded = true;
    hero->jumpTimer = -1.f;
    hero->Jump();
    Step(5);
    EXPECT_EQ(o.transform().Position(), vec3(0.f));
    EXPECT_TRUE(log.Contains("no rigid body"));
}

// -------------------------------------------------------------------------------------- chainsaw chapter

TEST_F(LegacyTest, ChainsawMeleeCyclesThreeAttacksThroughTheRelay) {
    Floor();
    std::string error;
    // The attack states share the Idle clip, because the test reads state names and not poses. The
    // parser reports trouble through error, which the assertion prints before the states are used.
    std::shared_ptr<const eng::AnimatorController> states(eng::AnimatorController::FromJson(eng::Json::parse(R"({
        "clips": [{"name": "Idle", "length": 1.0, "loop": true}],
        "states": [{"name": "Idle"}, {"name": "Attack1", "clip": "Idle"}, {"name": "Attack2", "clip": "Idle"},
                   {"name": "Attack3", "clip": "Idle"}, {"name": "MotocierraHector", "clip": "Idle"}]})"), error));
    ASSERT_TRUE(states) << error;
    auto& model = Make("Model");
    auto animator = model.AddComponent<eng::Animator>();
    animator->controller = states;
    // The hero does not know the animator. Its obj names the model, and the relay on that model
    // passes the state on to the animator.
    model.AddComponent<ControllerSpinMotoAnimacion>()->an = animator;
    auto hero = Hero<MovementMotocierra>();
    hero->obj = &model;
    // Start leaves nafta as it is, so it may be set before the first step.
    hero->nafta = 1.f;
    Step();
    std::vector<std::string> played;
    // The step in each round lets the animator change state and brings the countdown below 0
    // again. The fourth press wraps round to Attack1.
    for (int i = 0; i < 4; ++i) {
        hero->Skill1();
        Step();
        played.push_back(animator->CurrentStateName());
    }
    hero->Skill4();
    Step();
    played.push_back(animator->CurrentStateName());
    EXPECT_EQ(played, (std::vector<std::string>{"Attack1", "Attack2", "Attack3", "Attack1", "MotocierraHector"}));
}

TEST_F(LegacyTest, ChainsawCutsWhileFuelLastsAndOnlyTheChainsawEnemies) {
    Floor();
    auto hero = Hero<MovementMotocierra>();
    hero->nafta = 1.5f;
    Target<PoliScriptMoto>("Police", {3.f, 0.5f, 0.f});
    Target<EnemyChainsaw>("Saw", {-3.f, 0.5f, 0.f});
    Target<Enemy>("Grunt", {0.f, 0.5f, 3.f});
    Step();
    // The first call costs 1 fuel, from 1.5 to 0.5, and cuts both chainsaw enemies. The second
    // adds no calls and takes no fuel. The plain Enemy is just as near but is not on this list.
    hero->Skill4();
    hero->Skill4();
    std::vector<std::string> sorted = Calls();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"EnemyChainsaw.DestroyByChain()", "PoliScriptMoto.DestroyByChain()"}));
    EXPECT_FLOAT_EQ(hero->nafta, 0.5f);
}
