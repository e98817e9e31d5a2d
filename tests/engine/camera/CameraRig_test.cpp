/*
 * Steps small worlds and checks where the camera ends up. The orbit tests cover heading, axis
 * input and a lost target, the shake tests cover impulses that move the camera off its rest
 * position and must bring it back, and the last test compares the screen helpers with the
 * projection matrices. The axis callback is static and so outlives a test's world, which is why
 * the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class RigTest : public testsupport::WorldTest {
protected:
    GameObject& target = Make("Hero");
    GameObject& camObject = Make("Camera");
    Ref<FreeLookCamera> rig = camObject.AddComponent<FreeLookCamera>();

    void SetUp() override {
        world.GetModule<CameraRig>();
        rig->follow = &target.transform();
    }
    // A test's callback may hold references to its locals, so it must be gone before the next rig
    // asks for input. Null brings back the default that reads the input module.
    void TearDown() override { FreeLookCamera::SetAxisInput(nullptr); }
};

TEST_F(RigTest, ReplacedAxisCallbackDrivesTheOrbitByAxisName) {
    // Collects the axis names, to show that the rig asks for these two and no others.
    std::set<std::string> asked;
    FreeLookCamera::SetAxisInput([&](const std::string& axis) {
        asked.insert(axis);
        return axis == "Mouse X" ? 1.f : 0.f;
    });
    Step(1, 0.1f);
    EXPECT_EQ(asked, (std::set<std::string>{"Mouse X", "Mouse Y"}));
    EXPECT_FLOAT_EQ(rig->xAxis.value, 30.f);   // 1 x 300 deg/s x 0.1 s
    // middle orbit (height 2.5, radius 3) turned 30 degrees about the target, looking at it
    ExpectNear(camObject.transform().Position(), {-1.5f, 2.5f, -2.598076f});
    // The target stands at the origin, so the direction to it is the negated position. That
    // position follows from the heading: x = -3 sin 30 = -1.5 and z = -3 cos 30 = -2.598.
    ExpectNear(camObject.transform().Forward(), glm::normalize(-camObject.transform().Position()));

    // The heading wraps: from 170 a push of 30 lands at -160.
    rig->xAxis.value = 170.f;
    // 170 + 30 = 200, and 200 - 360 = -160.
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(rig->xAxis.value, -160.f);
}

TEST_F(RigTest, DefaultCallbackReadsTheInputModuleAndResetRestoresIt) {
    FreeLookCamera::SetAxisInput([](const std::string&) { return 0.f; });
    auto& input = world.GetModule<Input>();
    input.QueueMousePosition({0, 0});
    // Settles the starting mouse position, so that the next one counts as a movement of 10 px.
    Step();
    input.QueueMousePosition({10, 0});   // "Mouse X" = 10 px x 0.1
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(rig->xAxis.value, 0.f);   // the replacement hears nothing

    FreeLookCamera::SetAxisInput(nullptr);
    // Positions are absolute: going from 10 to 20 is again 10 px, which gives an axis value of 1.
    input.QueueMousePosition({20, 0});
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(rig->xAxis.value, 30.f);   // 1 x 300 x 0.1
}

TEST_F(RigTest, LostFollowTargetLeavesTheCameraWhereItIs) {
    // Puts the camera on its orbit first, so the position compared later is one the rig has set.
    Step();
    vec3 before = camObject.transform().Position();
    world.Destroy(target.Self());
    Step(3);
    EXPECT_FALSE(rig->follow);
    ExpectNear(camObject.transform().Position(), before);
}

// ---------------- shake ----------------

struct ShakeCase : testsupport::NamedCase {
    bool listenerEnabled;
    bool onOrbitRig;   // the rig places the camera every frame as well
};
class Shake : public testsupport::WorldTest, public testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, DecaysToZeroWithoutDrift) {
    const auto& c = GetParam();
    auto& source = Make("Bomb").AddComponent<ImpulseSource>().operator*();
    source.defaultVelocity = {0.f, -0.5f, 0.f};
    source.duration = 0.5f;
    auto& cam = Make("Camera");
    cam.transform().SetPosition({1, 2, 3});
    auto listener = cam.AddComponent<ImpulseListener>();
    listener->SetEnabled(c.listenerEnabled);
    if (c.onOrbitRig) {
        auto rig = cam.AddComponent<FreeLookCamera>();
        rig->follow = &Make("Hero").transform();
        // Without axis names no input can turn the orbit, and any movement measured below comes
        // from the shake.
        rig->xAxis.inputAxisName.clear();
        rig->yAxis.inputAxisName.clear();
    }
    // Lets the rig place the camera before its rest position is recorded.
    Step();
    vec3 rest = cam.transform().Position();

    source.GenerateImpulse();
    float largest = 0.f;
    // 29 frames of 1/60 s are 0.483 s. The 3 steps after the loop bring the total to 0.533 s, past
    // the end of the impulse.
    for (int f = 0; f < 29; ++f) {   // just under the 0.5 s
        Step();
        largest = std::max(largest, glm::length(cam.transform().Position() - rest));
    }
    // The peak over the whole impulse is used because the offset in a single frame may be close to
    // zero.
    if (c.listenerEnabled) EXPECT_GT(largest, 0.05f);
    else EXPECT_EQ(largest, 0.f);

    Step(3);
    // The impulse must run out even when the only listener is disabled.
    EXPECT_EQ(world.GetModule<CameraRig>().LiveImpulses(), 0u);
    EXPECT_EQ(listener->CurrentOffset(), vec3(0.f));
    // Offsets that were added each frame without being taken back would show here as drift.
    ExpectNear(cam.transform().Position(), rest, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Listeners, Shake, testing::Values(
    ShakeCase{"Still", true, false},
    ShakeCase{"OnOrbitRig", true, true},
    ShakeCase{"Disabled", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------- screen helpers ----------------

TEST(CameraScreen, WorldToScreenAndBackLandOnTheSameRay) {
    World world;
    auto& o = *world.CreateObject("Main");
    o.SetTag("MainCamera");
    o.transform().SetPosition({0, 1, -10});
    o.transform().SetEulerAngles({10, 20, 0});
    auto cam = o.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main().Get(), cam.Get());

    const vec2 size{1280, 720};
    // A point straight ahead lands in the middle of the width, 1280 / 2 = 640.
    EXPECT_NEAR(cam->WorldToScreenPoint(o.transform().Position() + o.transform().Forward() * 5.f, size).x, 640.f, 1e-3f);
    for (vec3 p : {vec3(0, 0, 0), vec3(3, 2, 5), vec3(-4, -1, 2)}) {
        vec3 s = cam->WorldToScreenPoint(p, size);
        Ray ray = cam->ScreenPointToRay(vec2(s), size);
        // A screen point does not give back the distance, so the test compares directions: a dot
        // product near 1 means the ray passes through the point.
        vec3 toPoint = glm::normalize(p - ray.origin);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f) << s.x << "," << s.y;
        // The renderer's matrices must put the point where the screen helpers say it is.
        vec4 clip = cam->ProjectionMatrix(size.x / size.y) * cam->ViewMatrix() * vec4(p, 1.f);
        // Dividing by w gives -1 to 1, which is moved to 0 to 1 and scaled to pixels, so 0 becomes
        // 640 across and 360 up.
        vec2 pixels = (vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        EXPECT_NEAR(pixels.x, s.x, 0.05f);
        EXPECT_NEAR(pixels.y, s.y, 0.05f);
    }
    // The object keeps its tag, yet a disabled camera no longer counts as the main one.
    cam->SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

} // namespace
