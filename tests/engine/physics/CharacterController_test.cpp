/*
 * Moves a capsule controller against static boxes and checks where it ends up, whether it counts
 * as grounded and which sides it touched. ControllerTest lays the floor, and its Walk method
 * alternates one world step with one Move, so what a test reads afterwards is the state a Move
 * left behind. Tests that need a standing capsule first walk two idle frames to settle it, then
 * apply the motion of interest.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "support/NamedCase.h"

using namespace eng;
using physicstest::PhysicsTest;

namespace {

class HitLog : public Component {
public:
    std::vector<ControllerHit> hits;
    void OnControllerHit(const ControllerHit& h) override { hits.push_back(h); }
};

class ControllerTest : public PhysicsTest {
protected:
    Ref<BoxCollider> floor;
    void SetUp() override {
        PhysicsTest::SetUp();
        floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});   // top at y = 0, edges at x, z = +-5
    }
    // Frames of walking at `velocity` with a small downward push, as the player does.
    void Walk(CharacterController& cc, vec3 velocity, int frames, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            // The push is 2 m/s, or 1/30 m per frame at 60 frames a second. It holds the capsule
            // on the floor and is also what makes it sink once the floor ends.
            cc.Move((velocity + vec3(0, -2, 0)) * dt);
        }
    }
};

TEST_F(ControllerTest, WalkingIntoAWallSlidesAlongIt) {
    auto wall = Box("Wall", {2.5f, 1, 0}, {1, 2, 10});   // face at x = 2
    auto cc = Capsule({0, 0.02f, 0});
    auto log = cc->gameObject().AddComponent<HitLog>();
    // 4 / 1.41 is about 2.84 m/s on each axis, so 90 frames cover about 4.26 m: enough to pass x =
    // 2 if the wall were not there, yet short of the floor's edge at z = 5.
    Walk(*cc, vec3(4, 0, 4) / 1.41f, 90);   // 1.5 s diagonally into the wall

    vec3 p = cc->transform().Position();
    EXPECT_LE(p.x, 2.f - cc->radius + 1e-3f);      // never inside the wall
    EXPECT_GT(p.x, 2.f - cc->radius - 0.1f);       // but pressed against it
    EXPECT_GT(p.z, 3.5f);                          // and still travelling along it
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_TRUE(HasFlag(cc->Flags(), CollisionFlags::Sides));
    bool wallHit = false;
    for (auto& h : log->hits)
        if (h.collider == wall) {
            wallHit = true;
            EXPECT_NEAR(h.normal.x, -1.f, 1e-2f);
            EXPECT_TRUE(h.controller == cc);
        }
    EXPECT_TRUE(wallHit);
}

TEST_F(ControllerTest, WalkingOffALedgeUngroundsIt) {
    auto cc = Capsule({3, 0.02f, 0});
    Walk(*cc, {0, 0, 0}, 2);
    ASSERT_TRUE(cc->IsGrounded());
    bool sawGrounded = false;
    // A frame at 3 m/s covers 0.05 m, so the 2 m to the edge take at most 40 frames; the limit of
    // 60 ends the loop if the capsule gets stuck.
    for (int i = 0; i < 60 && cc->transform().Position().x < 5.f - cc->radius; ++i) {
        Walk(*cc, {3, 0, 0}, 1);
        sawGrounded = sawGrounded || cc->IsGrounded();
        EXPECT_TRUE(cc->IsGrounded()) << "still on the floor at x " << cc->transform().Position().x;
    }
    Walk(*cc, {3, 0, 0}, 30);   // well past the edge
    EXPECT_TRUE(sawGrounded);
    EXPECT_FALSE(cc->IsGrounded());
    EXPECT_FALSE(HasFlag(cc->Flags(), CollisionFlags::Below));
    EXPECT_LT(cc->transform().Position().y, -0.1f);
}

TEST_F(ControllerTest, JumpingIsNeverGrounded) {
    auto cc = Capsule({0, 0.02f, 0});
    Walk(*cc, {0, 0, 0}, 2);
    ASSERT_TRUE(cc->IsGrounded());
    Step(1);
    // Move is called directly because Walk would add its downward push to the jump.
    cc->Move({0.05f, 0.1f, 0});
    EXPECT_FALSE(cc->IsGrounded());
    EXPECT_GT(cc->transform().Position().y, 0.1f);
}

struct StepCase : testsupport::NamedCase {
    float height;   // m of the ledge in front of the capsule
    bool climbed;
};
class ControllerStep : public ControllerTest, public testing::WithParamInterface<StepCase> {};

TEST_P(ControllerStep, ClimbsOnlyBelowTheStepOffset) {
    const StepCase& c = GetParam();
    Box("Step", {2.5f, c.height * 0.5f, 0}, {2, c.height, 4});   // from x = 1.5 to 3.5
    auto cc = Capsule({0, 0.02f, 0});
    cc->stepOffset = 0.3f;
    Walk(*cc, {0, 0, 0}, 2);
    // 50 frames at 3 m/s make 2.5 m, so a climbing capsule ends near x = 2.5 on top of the ledge,
    // while a blocked one stops a radius short of x = 1.5.
    Walk(*cc, {3, 0, 0}, 50);
    vec3 p = cc->transform().Position();
    if (c.climbed) {
        EXPECT_GT(p.x, 2.f);
        EXPECT_NEAR(p.y, c.height, 0.05f);
        EXPECT_TRUE(cc->IsGrounded());
    } else {
        EXPECT_LT(p.x, 1.5f - cc->radius + 0.05f);
        EXPECT_LT(p.y, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, ControllerStep,
                         testing::Values(StepCase{"Kerb", 0.2f, true}, StepCase{"JustBelow", 0.28f, true},
                                         StepCase{"JustAbove", 0.36f, false}, StepCase{"Wall", 0.8f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, SettingThePositionTeleports) {
    auto cc = Capsule({0, 0.02f, 0});
    Walk(*cc, {0, 0, 0}, 2);
    cc->transform().SetPosition({-3, 2, -3});
    Walk(*cc, {0, 0, 0}, 1);
    vec3 p = cc->transform().Position();
    // The idle frame adds no sideways motion, so x and z must be exactly where they were set,
    // while y drops 1/30 m to about 1.97.
    EXPECT_NEAR(p.x, -3.f, 1e-4f);
    EXPECT_NEAR(p.z, -3.f, 1e-4f);
    EXPECT_LT(p.y, 2.f);
    EXPECT_FALSE(cc->IsGrounded());
}

} // namespace
