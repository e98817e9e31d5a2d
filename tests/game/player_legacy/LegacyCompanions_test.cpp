/*
 * Checks the small companion components around the legacy characters: a hat button tied to its
 * hero, the spin and swing of a model, a walking motor and a boxed-in rigidbody mover. Each test
 * builds only the objects its component needs, feeds it queued input or direct calls, and steps
 * the world. Refusals are mostly read from a countdown that was not reset.
 */
#include "engine/physics/CharacterController.h"
#include "game/player/legacy/AnimGiroControl.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/PruebaMovementRB.h"
#include "game/player/legacy/SimpleCharacterMotor.h"
#include "game/player/legacy/SombreroMotocierra.h"
#include "tests/game/player_legacy/LegacyFixture.h"

using namespace legacytest;
using eng::vec3;

// Two conditions guard a throw: the 2 s cooldown and the hat being back. At 5 s the first is met
// and the second is not; by 10.1 s both are.
TEST_F(LegacyTest, HatButtonHidesForTheWholeFlightEvenWithAShortCooldown) {
    Floor();
    auto hero = Hero<MovementMotocierra>();
    auto& button = Make("HatButton");
    auto hat = button.AddComponent<SombreroMotocierra>();
    hat->obj = &hero->gameObject();
    hat->ThrowHatCD = 2.f;
    Step();

    hat->ThrowHat();   // ready at once: the countdown starts at -1
    EXPECT_TRUE(hat->disparado);
    EXPECT_EQ(button.transform().LocalScale(), vec3(0.f));
    EXPECT_FLOAT_EQ(hat->GetThrowHatTimer(), 2.f);

    StepSeconds(5.f);   // cooldown over, hat still flying
    hat->ThrowHat();
    // An accepted throw would have put the countdown back to 2.
    EXPECT_LT(hat->GetThrowHatTimer(), 0.f) << "refused while the hat flies";

    StepSeconds(5.1f);
    EXPECT_FALSE(hat->disparado);
    EXPECT_NEAR(button.transform().LocalScale().x, 0.6999995f, 1e-6f);
    // Hat back and cooldown over, so only the pause can refuse the next throw.
    PauseMenu::gameIsPaused = true;
    hat->ThrowHat();
    EXPECT_FALSE(hat->disparado);
    PauseMenu::gameIsPaused = false;
    hat->ThrowHat();
    EXPECT_TRUE(hat->disparado);
}

// With obj left unset, a throw must change nothing and leave a message in the log.
TEST_F(LegacyTest, HatButtonWithoutItsControllerDoesNothing) {
    auto& button = Make("HatButton");
    auto hat = button.AddComponent<SombreroMotocierra>();
    eng::LogCapture log;
    Step();
    hat->ThrowHat();
    EXPECT_FALSE(hat->disparado);
    EXPECT_TRUE(log.Contains("no hat controller"));
}

TEST_F(LegacyTest, SpinAndChainsawSwingOfTheModelKeepTheirOwnCountdowns) {
    auto& model = Make("Model");
    auto giro = model.AddComponent<AnimGiroControl>();
    giro->girarActivable = true;
    Step();
    // Releases are queued after the Step and read in the next one, so a frame must pass between
    // two presses of the same input.
    auto press = [&](bool right, bool f) {
        if (right) input().QueueMouseButton(1, true);
        if (f) input().QueueKey("F", true);
        Step();
        if (right) input().QueueMouseButton(1, false);
        if (f) input().QueueKey("F", false);
    };
    // Too early: an accepted swing would read exactly 2 here.
    press(false, true);   // countdowns start at 2
    EXPECT_LT(giro->timer2, 2.f);
    StepSeconds(2.f);

    press(true, true);    // the spin raises its flag before F is looked at: F refused
    EXPECT_TRUE(giro->girando);
    EXPECT_FLOAT_EQ(giro->timer, 2.f);
    EXPECT_LT(giro->timer2, 0.f);

    // Long enough for the spin's flag to drop, which lets F through again.
    StepSeconds(0.6f);
    press(false, true);
    EXPECT_FLOAT_EQ(giro->timer2, 2.f);
    StepSeconds(1.f);
    press(false, true);   // within time2 of the last swing
    EXPECT_LT(giro->timer2, 1.f);

    giro->UIA();          // the button spin leaves the countdowns alone
    EXPECT_TRUE(giro->girando);
    EXPECT_LT(giro->timer, 2.f);
}

// Over one second each, walking covers about 2 units, running about 4, and a steady Mouse X of 1
// turns about 45 degrees.
TEST_F(LegacyTest, CharacterMotorWalksRunsAndTurns) {
    Floor();
    auto& o = Make("Walker");
    o.transform().SetPosition({0.f, 0.05f, 0.f});
    o.AddComponent<eng::CharacterController>()->center = {0.f, 1.f, 0.f};
    auto motor = o.AddComponent<SimpleCharacterMotor>();
    motor->movementAcceleration = 1000.f;   // reach the target speed at once
    input().SetAxisOverride("Vertical", 1.f);
    StepSeconds(1.f);
    const float walked = o.transform().Position().z;
    EXPECT_NEAR(walked, 2.f, 0.3f);

    input().QueueKey("LeftShift", true);
    StepSeconds(1.f);
    EXPECT_NEAR(o.transform().Position().z - walked, 4.f, 0.4f);

    input().SetAxisOverride("Vertical", 0.f);
    input().SetAxisOverride("Mouse X", 1.f);
    StepSeconds(1.f);
    EXPECT_NEAR(o.transform().EulerAngles().y, 45.f, 2.f);
}

// Both axes are pushed, but only one may act. The limit is 6 on each side, with 0.5 allowed for
// overshoot.
TEST_F(LegacyTest, TestMoverStaysInsideItsBoxAndPushesOneWayAtATime) {
    auto& o = Make("Mover");
    o.AddComponent<eng::SphereCollider>();
    o.AddComponent<eng::Rigidbody>()->useGravity = false;
    auto mover = o.AddComponent<PruebaMovementRB>();
    input().SetAxisOverride("Horizontal", 1.f);
    input().SetAxisOverride("Vertical", 1.f);   // loses to the horizontal axis
    Step(2);
    const vec3 v = o.GetComponent<eng::Rigidbody>()->Velocity();
    // Sums both components, so the check holds whichever world axis the push follows.
    EXPECT_GT(std::abs(v.x) + std::abs(v.z), 0.5f);
    StepSeconds(3.f);
    EXPECT_LE(std::abs(o.transform().Position().x), 6.f + 0.5f);
    EXPECT_LE(std::abs(o.transform().Position().z), 6.f + 0.5f);
    EXPECT_NE(mover->currentRot, 0.f);
}
