/*
 * Drives a player through keys, axes and a joystick and checks where he ends up. Most tests let
 * him settle on a floor or ledge for a few steps first, since jumping and sliding depend on
 * isGrounded, and then measure the change in position. The knock-back and turning tests repeat one
 * action at 30, 60 and 120 frames per second to show that the result follows elapsed time, not the
 * number of frames. Others cover a missing camera, frames of zero length, ledges and pressing a
 * button by contact.
 */
#include <cmath>

#include "PlayerFixture.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/props/RedButton.h"
#include "support/NamedCase.h"

namespace playertest {
namespace {

using eng::vec3;

bool Finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(PlayerTest, HoldingForwardDrivesAlongTheCameraAtMovementSpeed) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step(10);
    ASSERT_TRUE(player->isGrounded);
    const vec3 start = player->transform().Position();
    Hold("Vertical", 1.f);
    StepSeconds(1.f);
    const vec3 moved = player->transform().Position() - start;
    // One second of driving covers movementSpeed metres. The camera looks along +Z, so forward
    // input must show up in z alone.
    EXPECT_NEAR(moved.z, player->movementSpeed, 0.1f);
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.f, 0.02f);
}

TEST_F(PlayerTest, WithoutTheFreeLookCameraNothingMovesNotEvenGravity) {
    auto player = SpawnPlayer({0.f, 3.f, 0.f});
    // Movement is relative to this camera. Without it the whole move is skipped, gravity included,
    // so the position must stay exactly equal even in mid-air.
    player->Freelook = nullptr;
    Hold("Vertical", 1.f);
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().Position(), vec3(0.f, 3.f, 0.f));
}

TEST_F(PlayerTest, TheJoystickWinsOverTheKeyboardUnlessItRestsAtZero) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step(10);
    Hold("Vertical", 1.f);
    auto& joystick = input().AddJoystick("JoyLeft");
    // The keyboard axis stays held throughout. Movement in x with z still at 0 shows that the
    // joystick replaces it and the two are not added; once the stick is back at zero the held key
    // takes over.
    joystick.SetAxes({1.f, 0.f});
    StepSeconds(0.5f);
    vec3 p = player->transform().Position();
    EXPECT_GT(p.x, 2.f);
    EXPECT_NEAR(p.z, 0.f, 1e-3f);
    joystick.SetAxes({0.f, 0.f});
    StepSeconds(0.5f);
    EXPECT_NEAR(player->transform().Position().x, p.x, 1e-3f);
    EXPECT_GT(player->transform().Position().z, 2.f);
}

// The player walks off a ledge along +Z and presses Space some time after its first airborne frame.
struct CoyoteCase : testsupport::NamedCase {
    float delay;   // s after leaving the ground
    bool accepted;
};
class CoyoteTime : public PlayerTest, public testing::WithParamInterface<CoyoteCase> {};

TEST_P(CoyoteTime, AcceptsAJumpOnlyWithinTheGracePeriod) {
    const auto& c = GetParam();
    Box("Ledge", {0.f, -0.5f, -10.f}, {20.f, 1.f, 20.f});   // top at 0, edge at z = 0
    auto player = SpawnPlayer({0.f, 0.f, -1.f});
    int jumps = 0;
    auto heard = player->OnJump.Subscribe([&] { ++jumps; });
    Step(10);
    ASSERT_TRUE(player->isGrounded);
    Hold("Vertical", 1.f);
    // Stops on the first airborne frame, from which the delay is counted. The cap on steps turns a
    // player who never leaves into a failed assertion instead of an endless loop.
    for (int i = 0; i < 120 && player->isGrounded; ++i) Step();
    ASSERT_FALSE(player->isGrounded) << "never left the ledge";
    // Turns the delay into whole frames, rounded, less one because the step with the key press is
    // the last of them. At 60 frames per second 0.1 s is 6 frames: 5 steps here and the sixth
    // below.
    Step(int(c.delay / kFrame + 0.5f) - 1);
    Press("Space");
    Step();
    EXPECT_EQ(jumps, c.accepted ? 1 : 0);
    EXPECT_EQ(player->verticalVelocity > 0.f, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Player, CoyoteTime,
                         testing::Values(CoyoteCase{"After100ms", 0.1f, true}, CoyoteCase{"After200ms", 0.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, AJumpRisesAndLandsAgainAndWaitsForItsCooldown) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->JumpCD = 1.f;
    int jumps = 0;
    auto heard = player->OnJump.Subscribe([&] { ++jumps; });
    Step(10);
    Press("Space");
    Step();
    Release("Space");
    EXPECT_EQ(jumps, 1);
    // The cooldown is set and already ticked once within the frame of the jump, hence one frame
    // less than JumpCD.
    EXPECT_NEAR(player->jumpTimer, 1.f - kFrame, 1e-4f);
    Step(3);
    EXPECT_GT(player->transform().Position().y, 0.02f);
    Press("Space");   // in the air and on cooldown
    Step();
    Release("Space");
    // Long enough to land but shorter than the 1 s cooldown, so the second press must not have
    // been stored and played on landing.
    StepSeconds(0.5f);
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_NEAR(player->transform().Position().y, 0.f, 0.03f);
}

// The same directed hit at three frame rates: the push must not depend on the rate.
TEST_F(PlayerTest, KnockBackTravelsTheSameDistanceAtEveryFrameRate) {
    Floor();
    float distances[3];
    const float rates[3] = {30.f, 60.f, 120.f};
    for (int i = 0; i < 3; ++i) {
        // Each run uses a fresh player in its own lane, and he is destroyed afterwards so he
        // cannot get in the way of the next.
        auto player = SpawnPlayer({0.f, 0.f, float(i) * 5.f});
        Step(10, 1.f / rates[i]);
        const float x0 = player->transform().Position().x;
        player->TakeDamage(5.f, {1.f, 0.7f, 0.f});   // the vertical part is dropped
        StepSeconds(1.f, 1.f / rates[i]);
        distances[i] = player->transform().Position().x - x0;
        world.Destroy(player->Object());
        Step(1, 1.f / rates[i]);
    }
    // Tuned at 60 frames per second: 0.35 m per frame fading at 20/s is about a metre in all.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(distances[i], 1.05f, 0.04f) << rates[i] << " fps";
    // At 60 frames per second 0.35 m per frame is 21 m/s, and fading at 20/s this adds up to 21 /
    // 20 = 1.05 m. The slowest and fastest rates are also compared directly, because two values
    // each within 0.04 of that could still lie 0.08 apart.
    EXPECT_NEAR(distances[0], distances[2], 0.04f);
}

TEST_F(PlayerTest, FrozenFramesRightAfterAHitStayFiniteAndKeepThePushForLater) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step(10);
    player->TakeDamage(5.f, {0.f, 0.f, -1.f});
    Hold("Horizontal", 1.f);   // also turning
    const vec3 pending = player->hitOffset;
    const vec3 before = player->transform().Position();
    // Frames of zero length would turn any division by the frame time into infinity or NaN, which
    // would then stick in the position or the turning speed. The push must be neither spent nor
    // faded here, so that the full 1.05 m follows once time runs.
    Step(5, 0.f);
    EXPECT_TRUE(Finite(player->transform().Position()));
    EXPECT_TRUE(std::isfinite(player->rotateVel));
    EXPECT_EQ(player->transform().Position(), before);
    EXPECT_EQ(player->hitOffset, pending);
    Hold("Horizontal", 0.f);
    StepSeconds(1.f);
    EXPECT_NEAR(player->transform().Position().z - before.z, -1.05f, 0.04f);
}

TEST_F(PlayerTest, TheTurnTowardTheMoveDirectionDoesNotDependOnTheFrameRate) {
    Floor();
    float yaws[3];
    const float rates[3] = {30.f, 60.f, 120.f};
    for (int i = 0; i < 3; ++i) {
        auto player = SpawnPlayer({float(i) * 5.f, 0.f, 0.f});
        Step(10, 1.f / rates[i]);
        Hold("Horizontal", 1.f);   // toward +X: yaw 90
        StepSeconds(0.1f, 1.f / rates[i]);
        yaws[i] = player->transform().EulerAngles().y;
        Hold("Horizontal", 0.f);
        world.Destroy(player->Object());
        Step(1, 1.f / rates[i]);
    }
    // The turn has to be caught halfway. Had it already reached 90 degrees, all three rates would
    // agree whatever the smoothing did.
    EXPECT_GT(yaws[1], 30.f);
    EXPECT_LT(yaws[1], 89.f);
    EXPECT_NEAR(yaws[0], yaws[1], 0.5f);
    EXPECT_NEAR(yaws[2], yaws[1], 0.5f);
}

// A capsule resting on the corner of a ledge, its origin 0.2 m past the edge; a curb stands on the
// ledge 0.6 m to its left. Only a probe that reaches the curb makes it slide off.
struct SlideCase : testsupport::NamedCase {
    // The curb's near face is at x = -0.4 and the player at x = 0.2, so a reach of 1 m touches it
    // and 0.3 m falls short.
    float reach;   // edgeRayDistance, m
    bool slides;
};
class LedgeSlide : public PlayerTest, public testing::WithParamInterface<SlideCase> {};

TEST_P(LedgeSlide, PushesAwayFromWhatTheSideProbesTouch) {
    const auto& c = GetParam();
    Box("Ledge", {-2.5f, -0.5f, 0.f}, {5.f, 1.f, 10.f});   // top at 0, edge at x = 0
    Box("Curb", {-0.7f, 0.25f, 0.f}, {0.6f, 0.5f, 10.f});  // x from -1 to -0.4
    auto player = SpawnPlayer({0.2f, 0.f, 0.f});
    player->edgeRayDistance = c.reach;
    for (int i = 0; i < 30 && !player->isGrounded; ++i) Step();
    ASSERT_TRUE(player->isGrounded) << "the capsule should rest on the corner";
    if (c.slides) {
        // The curb is on the -X side, so the push points to +X, off the ledge. It is read on the
        // first grounded frame, before the slide carries the player away.
        EXPECT_NEAR(player->slipVelocity.x, player->slippy, 1e-4f);
        EXPECT_NEAR(player->slipVelocity.y, -player->gravity, 1e-4f);
    }
    StepSeconds(0.5f);
    const vec3 p = player->transform().Position();
    if (c.slides) {
        EXPECT_GT(p.x, 1.f);
        EXPECT_LT(p.y, -0.5f);
    } else {
        EXPECT_NEAR(p.x, 0.2f, 0.02f);
        EXPECT_GT(p.y, -0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Player, LedgeSlide,
                         testing::Values(SlideCase{"ProbeTouchesTheCurb", 1.f, true},
                                         SlideCase{"NothingInReach", 0.3f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level's red button, driven into: only the one tagged "Button" is pressed.
TEST_F(PlayerTest, DrivingIntoAButtonTaggedPropPressesIt) {
    Floor();
    eng::Ref<RedButton> buttons[2];
    // The two lanes are 5 m apart and alike except for the tag, and the same held axis drives both
    // players. The props' near faces are at z = 1.5, so a capsule of 0.5 m radius touches them
    // after about 1 m.
    for (int lane = 0; lane < 2; ++lane) {
        auto& prop = Box(lane == 0 ? "Button" : "Crate", {lane * 5.f, 0.5f, 2.f}, {1.f, 1.f, 1.f});
        if (lane == 0) prop.SetTag("Button");
        buttons[lane] = prop.AddComponent<RedButton>();
        SpawnPlayer({lane * 5.f, 0.f, 0.f});
    }
    Step(10);
    Hold("Vertical", 1.f);
    StepSeconds(0.5f);
    EXPECT_TRUE(buttons[0]->HadActivated);
    EXPECT_FALSE(buttons[1]->HadActivated) << "only a prop tagged Button is pressed";
}

}  // namespace
}  // namespace playertest
