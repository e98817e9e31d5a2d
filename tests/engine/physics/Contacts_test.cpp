/*
 * Checks what the physics step reports and does when objects touch: trigger enter, stay and exit,
 * impulses on a body, and pairs told to ignore each other. Recorder components turn each callback
 * into a string, and the tests compare those lists after a chosen number of 0.02 s steps.
 * TriggerTest shares a static gate and a kinematic mover that overlaps it only when a test drives
 * or places it there. The remaining fixtures are parameterised and build their own scene in the
 * test body.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "support/NamedCase.h"

using namespace eng;
using physicstest::PhysicsTest;
using physicstest::Recorder;

namespace {

// Hides the object it touches, from inside the callback.
class Hider : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

class TriggerTest : public PhysicsTest {
protected:
    Ref<BoxCollider> gate;
    Ref<Recorder> gateLog, moverLog;
    GameObject* mover = nullptr;
    void SetUp() override {
        PhysicsTest::SetUp();
        // The gate has no Rigidbody, so the mover is the only body of the pair.
        gate = Box("Gate", {0, 0, 0}, {1, 2, 2}, 0, true);   // from x = -0.5 to 0.5
        gateLog = gate->gameObject().AddComponent<Recorder>();
        mover = &Make("Mover");
        mover->transform().SetPosition({-3, 0, 0});
        auto body = mover->AddComponent<Rigidbody>();
        body->isKinematic = true;
        mover->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};   // half width 0.25
        moverLog = mover->AddComponent<Recorder>();
    }
    // The script moves the body 0.1 m along +x before each step.
    void Drive(int steps) {
        for (int i = 0; i < steps; ++i) {
            // Translating before the step lets that same step see the new position, so an event
            // can be matched to the mover's x right after Drive(1).
            mover->transform().Translate({0.1f, 0, 0}, Space::World);
            StepPhysics(1);
        }
    }
};

// The mover goes from x = -3 to 3 in 60 steps of 0.1 m. The half widths 0.5 and 0.25 add up to
// 0.75, so contact should begin near -0.75 and end near 0.75; the 0.15 tolerance allows one and a
// half steps.
TEST_F(TriggerTest, KinematicBodyMovedByScriptEntersAndLeavesAStaticTrigger) {
    std::vector<float> enterAt, exitAt;
    for (int i = 0; i < 60; ++i) {
        size_t before = moverLog->events.size();
        Drive(1);
        for (size_t e = before; e < moverLog->events.size(); ++e) {
            if (moverLog->events[e] == "trigger-enter:Gate") enterAt.push_back(mover->transform().Position().x);
            if (moverLog->events[e] == "trigger-exit:Gate") exitAt.push_back(mover->transform().Position().x);
        }
    }
    ASSERT_EQ(enterAt.size(), 1u);
    ASSERT_EQ(exitAt.size(), 1u);
    EXPECT_NEAR(enterAt[0], -0.75f, 0.15f);   // faces meet at x = -0.75
    EXPECT_NEAR(exitAt[0], 0.75f, 0.15f);
    // Both sides hear the same story, stays only in between.
    EXPECT_EQ(gateLog->Count("trigger-enter:Mover"), 1);
    EXPECT_EQ(gateLog->Count("trigger-exit:Mover"), 1);
    EXPECT_EQ(gateLog->events.front(), "trigger-enter:Mover");
    EXPECT_EQ(gateLog->events.back(), "trigger-exit:Mover");
    // One enter and one exit are already established at the two ends, so everything else in the
    // log has to be a stay.
    EXPECT_EQ(gateLog->Count("trigger-stay:Mover"), int(gateLog->events.size()) - 2);
    EXPECT_GT(gateLog->Count("trigger-stay:Mover"), 5);
}

TEST_F(TriggerTest, TimeScaleZeroTakesNoStepAndSendsNothing) {
    mover->transform().SetPosition({0, 0, 0});
    world.time().timeScale = 0.f;
    // The mover already overlaps the gate here, so an empty log shows that the overlap is reported
    // by a physics step and not by placing the object or by passing frames.
    Step(10, kStep);
    EXPECT_TRUE(moverLog->events.empty());
    world.time().timeScale = 1.f;
    StepPhysics(1);
    EXPECT_EQ(moverLog->events, std::vector<std::string>{"trigger-enter:Gate"});
}

TEST_F(TriggerTest, DisablingAColliderInsideSendsTheSurvivorAnExit) {
    mover->transform().SetPosition({0, 0, 0});
    StepPhysics(2);
    ASSERT_EQ(moverLog->Count("trigger-enter:Gate"), 1);
    gate->SetEnabled(false);
    // No step runs between the disabling and this check: the exit has to be sent from within
    // SetEnabled.
    EXPECT_EQ(moverLog->events.back(), "trigger-exit:Gate");
    size_t heard = moverLog->events.size();
    StepPhysics(3);
    EXPECT_EQ(moverLog->events.size(), heard);   // nothing more from a disabled trigger
    gate->SetEnabled(true);
    StepPhysics(1);
    // The mover never left, but the exit ended the old contact, so the overlap counts as new and
    // begins with another enter.
    EXPECT_EQ(moverLog->events.back(), "trigger-enter:Gate");
}

TEST_F(TriggerTest, ColliderHiddenDuringACallbackIsGoneAfterwards) {
    // SetUp added the gate's Recorder before this Hider, and the expected log has the Recorder
    // note the enter before the Hider's deactivation brings the exit.
    gate->gameObject().AddComponent<Hider>();
    mover->transform().SetPosition({0, 0, 0});
    StepPhysics(1);
    EXPECT_FALSE(mover->ActiveSelf());
    // The gate hears its enter, then the exit of the mover leaving; the mover's own turn never comes.
    const std::vector<std::string> expected{"trigger-enter:Mover", "trigger-exit:Mover"};
    EXPECT_EQ(gateLog->events, expected);
    EXPECT_TRUE(moverLog->events.empty());
    StepPhysics(3);
    EXPECT_EQ(gateLog->events, expected);
    // The gate is a trigger and is ignored by this query, so the mover is the only collider it
    // could find at the origin.
    EXPECT_TRUE(Physics().OverlapSphere({0, 0, 0}, 0.3f, Layers::kAll, QueryTriggers::Ignore).empty());
}

struct ImpulseCase : testsupport::NamedCase {
    RigidbodyConstraints constraints;
    vec3 expectedVelocity;   // m/s after an impulse of (0, 0, 5) on 2 kg
};
class Impulse : public PhysicsTest, public testing::WithParamInterface<ImpulseCase> {};

// 5 / 2 kg gives 2.5 m/s, and 50 steps of 0.02 s then carry the ball 2.5 m. The position tolerance
// of 0.06 leaves room for one step more or less, which is 0.05 m. Gravity is off so that y stays
// at 0.
TEST_P(Impulse, ChangesVelocityByImpulseOverMass) {
    const ImpulseCase& c = GetParam();
    auto& ball = Make("Ball");
    auto body = ball.AddComponent<Rigidbody>();
    body->mass = 2.f;
    body->useGravity = false;
    body->constraints = c.constraints;
    ball.AddComponent<SphereCollider>()->radius = 0.25f;
    StepPhysics(1);
    body->AddForce({0, 0, 5}, ForceMode::Impulse);
    StepPhysics(50);   // one second
    EXPECT_NEAR(body->Velocity().z, c.expectedVelocity.z, 1e-3f);
    EXPECT_NEAR(ball.transform().Position().z, c.expectedVelocity.z * 1.f, 0.06f);
    EXPECT_NEAR(ball.transform().Position().y, 0.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Constraints, Impulse,
                         testing::Values(ImpulseCase{"Free", RigidbodyConstraints::None, {0, 0, 2.5f}},
                                         ImpulseCase{"FrozenZ", RigidbodyConstraints::FreezePositionZ, {0, 0, 0}},
                                         ImpulseCase{"FrozenRotation", RigidbodyConstraints::FreezeRotation, {0, 0, 2.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IgnoreCase : testsupport::NamedCase {
    bool ignore;
};
class IgnoredPair : public PhysicsTest, public testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoredPair, PassesThroughOnlyWhenIgnored) {
    auto floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    auto floorLog = floor->gameObject().AddComponent<Recorder>();
    auto& ball = Make("Ball");
    ball.transform().SetPosition({0, 1, 0});
    ball.AddComponent<Rigidbody>();
    auto sphere = ball.AddComponent<SphereCollider>();
    sphere->radius = 0.25f;
    StepPhysics(1);   // the pair is known to the broadphase before it is ignored
    Physics().IgnoreCollision(*sphere, *floor, GetParam().ignore);
    // 75 steps are 1.5 s. An ignored ball has long fallen below y = -2 by then, while a colliding
    // one rests with its centre one radius, 0.25 m, above the floor's top at y = 0.
    StepPhysics(75);
    float y = ball.transform().Position().y;
    if (GetParam().ignore) {
        EXPECT_LT(y, -2.f);
        EXPECT_TRUE(floorLog->events.empty());
    } else {
        EXPECT_NEAR(y, 0.25f, 0.03f);
        EXPECT_EQ(floorLog->Count("collision-enter:Ball"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, IgnoredPair, testing::Values(IgnoreCase{"Ignored", true}, IgnoreCase{"Colliding", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
