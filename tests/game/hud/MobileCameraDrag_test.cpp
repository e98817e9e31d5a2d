// The touch camera as the free-look rig reads it: which finger turns the camera, by how much, and when not.
#include <limits>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/core/TypeRegistry.h"
#include "support/NamedCase.h"

namespace hudtest {
namespace {

using eng::TouchPhase;
using eng::vec2;

struct Finger {
    int id;
    vec2 start;   // px
    // Positions are rebuilt as start + step x frame, so three frames of {10, 0} from x 700 land on
    // 710, 720 and 730.
    vec2 step;    // px moved every frame after the first
};
struct DragCase : testsupport::NamedCase {
    std::vector<Finger> fingers;
    // The reading of the last frame alone, not the sum of the three. At the default sensitivity of
    // 0.01 a step of {-10, -20} px gives {0.1, 0.2}: the sign is opposite to the finger's.
    vec2 axes;          // the rig's "Mouse X", "Mouse Y" after three frames of movement
    // Not the same as "the camera turned": the cases that drag right expect a turn of -0.1 and no
    // event.
    bool dragRaised;    // OnDragCamera heard
};


class CameraDrag : public HudTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CameraDrag, RigReadsTheDrivingFinger) {
    const DragCase& c = GetParam();
    // The cases rely on these two points lying in and out of the joystick area; a moved layout
    // would otherwise make them test the wrong thing.
    ASSERT_TRUE(joystick->ContainsScreenPoint({200.f, 200.f}));
    ASSERT_FALSE(joystick->ContainsScreenPoint({700.f, 400.f}));
    auto drag = AddCameraDrag();
    int raised = 0;
    auto heard = drag->OnDragCamera.Subscribe([&] { ++raised; });

    for (const Finger& f : c.fingers) Touch(f.id, TouchPhase::Began, f.start);
    Step();
    EXPECT_EQ(RigInput(), vec2(0.f)) << "a finger that just landed has not moved";
    for (int frame = 1; frame <= 3; ++frame) {
        for (const Finger& f : c.fingers) Touch(f.id, TouchPhase::Moved, f.start + f.step * float(frame));
        Step();
    }
    EXPECT_NEAR(RigInput().x, c.axes.x, 1e-5f);
    EXPECT_NEAR(RigInput().y, c.axes.y, 1e-5f);
    EXPECT_EQ(raised > 0, c.dragRaised);
}

// A finger belongs to whatever it landed on: one that began on the joystick turns nothing even
// after sliding out, nor does one that began on a button. The dead zone works per axis, so 0.4 px
// in x reads 0 while 5 px in y still gives 0.05. With two free fingers the first one drives: its
// 10 px give -0.1, and the other's 30 px are ignored.
INSTANTIATE_TEST_SUITE_P(Touches, CameraDrag, ::testing::Values(
    DragCase{"DragRightGivesNegative", {{0, {700, 400}, {10, 0}}}, {-0.1f, 0.f}, false},
    DragCase{"DragLeftAndDown", {{0, {700, 400}, {-10, -20}}}, {0.1f, 0.2f}, true},
    DragCase{"BelowDeadZoneOnOneAxis", {{0, {700, 400}, {0.4f, -5}}}, {0.f, 0.05f}, true},
    DragCase{"BeganOnJoystickAndSlidOut", {{0, {300, 200}, {-150, 0}}}, {0.f, 0.f}, false},
    DragCase{"BeganOnJoystickAndSlidRight", {{0, {300, 200}, {150, 0}}}, {0.f, 0.f}, false},
    DragCase{"BeganOnAButton", {{0, {1180, 100}, {-10, 0}}}, {0.f, 0.f}, false},
    DragCase{"JoystickThumbAndLookFinger", {{0, {200, 200}, {5, 5}}, {1, {700, 400}, {-10, 0}}}, {0.1f, 0.f}, true},
    DragCase{"FirstFingerKeepsTheCamera", {{0, {700, 400}, {10, 0}}, {1, {900, 400}, {-30, 0}}}, {-0.1f, 0.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, JoystickAreaDrivesJoyLeftNotTheCamera) {
    AddCameraDrag();
    Step();   // places the joystick on its rectangle
    Touch(3, TouchPhase::Began, {190.f, 190.f});   // the area's centre
    Step();
    Touch(3, TouchPhase::Moved, {90.f, 190.f});
    Step();
    // 100 px left of the centre over a reach of 150 px gives -0.667.
    EXPECT_NEAR(input().JoystickHorizontal(MobileCameraDrag::kJoystickName), -100.f / 150.f, 1e-4f);
    EXPECT_NEAR(input().JoystickVertical(MobileCameraDrag::kJoystickName), 0.f, 1e-4f);
    EXPECT_EQ(RigInput(), vec2(0.f));
    Touch(3, TouchPhase::Ended, {90.f, 190.f});
    Step();
    EXPECT_EQ(input().JoystickHorizontal(MobileCameraDrag::kJoystickName), 0.f);
}

TEST_F(HudTest, StillTimeHoldsTheFingerAndNeverSpinsAfterwards) {
    auto drag = AddCameraDrag();
    Touch(0, TouchPhase::Began, {200.f, 200.f});   // a thumb on the joystick the whole time
    Touch(1, TouchPhase::Began, {700.f, 400.f});
    Step();
    Touch(1, TouchPhase::Moved, {690.f, 400.f});
    Step();
    ASSERT_NEAR(RigInput().x, 0.1f, 1e-5f);

    world.time().SetTimeScale(0.f, 0.02f);
    Touch(1, TouchPhase::Moved, {680.f, 400.f});
    Step();
    EXPECT_EQ(RigInput(), vec2(0.f));
    EXPECT_EQ(drag->cameraFingerId, 1) << "the driving finger stays assigned while time stands still";
    world.time().SetTimeScale(1.f, 0.02f);
    Touch(1, TouchPhase::Moved, {670.f, 400.f});
    Step();
    // Only the 10 px from 680 to 670 count. Had the move made during the stop been kept, 690 to
    // 670 would read 0.2.
    EXPECT_NEAR(RigInput().x, 0.1f, 1e-5f);

    // Lifted while time stands still: its end is never seen, and the camera must not keep turning.
    world.time().SetTimeScale(0.f, 0.02f);
    Touch(1, TouchPhase::Ended, {670.f, 400.f});
    // The end phase passes within these two frames, before time runs again.
    Step(2);
    world.time().SetTimeScale(1.f, 0.02f);
    Step(3);
    EXPECT_EQ(RigInput(), vec2(0.f));
    EXPECT_EQ(drag->cameraFingerId, -1);
}

TEST_F(HudTest, DisabledDragGivesNothing) {
    auto drag = AddCameraDrag();
    Touch(0, TouchPhase::Began, {700.f, 400.f});
    Step();
    drag->DisableCameraDrag();
    // At the default sensitivity these 100 px would read 1.0 if the drag still listened.
    Touch(0, TouchPhase::Moved, {600.f, 400.f});
    Step();
    EXPECT_EQ(RigInput(), vec2(0.f));
}

TEST_F(HudTest, SensitivityComesFromPreferencesAndTheSliderSetters) {
    auto& prefs = eng::Preferences::Shared();
    // Stored before the component is added, because the checks below follow its creation without a
    // frame between.
    prefs.SetFloat(MobileCameraDrag::SensYKey, 0.05f);
    auto drag = AddCameraDrag();
    EXPECT_FLOAT_EQ(drag->sensitivityX, 0.01f) << "nothing stored: the camera's own default, not the slider's 0.3";
    EXPECT_FLOAT_EQ(drag->sensitivityY, 0.05f);

    // The pause menu reaches the setters by their registered names.
    ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*drag, "SetSensitivityX", 0.3f));
    ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*drag, "SetSensitivityY", 0.2f));
    EXPECT_FLOAT_EQ(prefs.GetFloat(MobileCameraDrag::SensXKey, -1.f), 0.3f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(MobileCameraDrag::SensYKey, -1.f), 0.2f);

    Touch(0, TouchPhase::Began, {700.f, 400.f});
    Step();
    // 10 px right at 0.3 gives -3, and 10 px towards smaller y at 0.2 gives +2.
    Touch(0, TouchPhase::Moved, {710.f, 390.f});
    Step();
    EXPECT_NEAR(RigInput().x, -3.f, 1e-5f);
    EXPECT_NEAR(RigInput().y, 2.f, 1e-5f);

    // A NaN is refused before it reaches the field or the stored key; both keep 0.3.
    drag->SetSensitivityX(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(drag->sensitivityX, 0.3f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(MobileCameraDrag::SensXKey, -1.f), 0.3f);
}

TEST_F(HudTest, DestroyedDragHandsTheRigBackToTheInputAxes) {
    auto drag = AddCameraDrag();
    // The override stays set throughout, so the same 0.7 is hidden while the drag exists and read
    // once it is gone.
    input().SetAxisOverride("Mouse X", 0.7f);
    Step();
    EXPECT_EQ(RigInput().x, 0.f) << "no finger down: the touch camera gives nothing";
    world.Destroy(drag->Object());
    Step(2);
    EXPECT_FALSE(MobileCameraDrag::Instance);
    EXPECT_FLOAT_EQ(RigInput().x, 0.7f);
}

} // namespace
} // namespace hudtest
