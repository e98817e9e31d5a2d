/*
 * Turns one finger's drag into axis values for the free-look camera and keeps the on-screen
 * joystick laid over its UI rectangle. The camera pulls: OnCreate installs a callback that goes
 * through Instance to GetAxis, which picks a finger, follows its touch phases and scales its
 * movement. Fingers that went down on the joystick or the UI wait in blockedFingers until they
 * lift. OnUpdate and GetAxis both refresh that set, so it does not matter which of them runs first
 * in a frame.
 */
#include "game/missions/MobileCameraDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

eng::Ref<MobileCameraDrag> MobileCameraDrag::Instance;

void MobileCameraDrag::OnCreate() {
    Instance = Self<MobileCameraDrag>();
    // The stick outlives scenes, and the end of the last level switched it off.
    world().GetModule<eng::Input>().AddJoystick(kJoystickName).SetEnabled(true);
    auto& prefs = eng::Preferences::Shared();
    sensitivityX = prefs.GetFloat(SensXKey, 0.01f);
    sensitivityY = prefs.GetFloat(SensYKey, 0.01f);
    // The callback captures nothing and looks Instance up on each call, so it serves whichever
    // copy is current and gives 0 when there is none.
    eng::FreeLookCamera::SetAxisInput([](const std::string& axisName) {
        MobileCameraDrag* drag = Instance.Get();
        return drag ? drag->GetAxis(axisName) : 0.f;
    });
}

void MobileCameraDrag::OnDestroy() {
    if (Instance.Get() != this) return;   // a newer scene's copy already took over
    Instance.Reset();
    eng::FreeLookCamera::SetAxisInput(nullptr);
}

void MobileCameraDrag::OnStart() { PlaceJoystick(); }

void MobileCameraDrag::OnUpdate() {
    PlaceJoystick();
    NoteTouches();
}

// The area follows the layout (screen size changes), so it is placed again every frame.
void MobileCameraDrag::PlaceJoystick() {
    const eng::RectTransform* area = joystickArea.Get();
    if (!area || !area->IsScreenSpace()) return;
    const auto corners = area->WorldCorners();
    // Corners 0 and 2 are used as the diagonal; taking the smaller and larger value per axis keeps
    // the size from going negative if the rectangle is flipped.
    const eng::vec2 min(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y));
    const eng::vec2 max(std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
    auto& input = world().GetModule<eng::Input>();
    eng::OnScreenJoystick& joystick = input.AddJoystick(kJoystickName);
    if (joystick.RectMin() == min && joystick.RectSize() == max - min) return;
    // A rectangle without width or height is passed over, and the joystick keeps the last usable
    // one.
    if (max.x > min.x && max.y > min.y) joystick.SetRect(min, max - min);
}

bool MobileCameraDrag::InJoystickArea(eng::vec2 p) const {
    const eng::RectTransform* area = joystickArea.Get();
    return area && area->ContainsScreenPoint(p);
}

bool MobileCameraDrag::OverUi(eng::vec2 p) const {
    const eng::UiModule* ui = world().FindModule<eng::UiModule>();
    return ui && ui->IsOverUi(p);
}

void MobileCameraDrag::NoteTouches() {
    const auto& touches = world().GetModule<eng::Input>().Touches();
    std::erase_if(blockedFingers, [&](int id) {
        auto it = std::find_if(touches.begin(), touches.end(), [id](const eng::Touch& t) { return t.fingerId == id; });
        return it == touches.end() || it->phase == eng::TouchPhase::Ended || it->phase == eng::TouchPhase::Canceled;
    });
    // Only the point of touch-down counts: a finger that starts on free screen and then slides
    // over a button keeps turning the camera.
    for (const eng::Touch& t : touches)
        if (t.phase == eng::TouchPhase::Began && (InJoystickArea(t.position) || OverUi(t.position)))
            blockedFingers.insert(t.fingerId);
}

void MobileCameraDrag::Release() {
    // The delta goes with the finger, so the next one to take over does not inherit its movement.
    cameraFingerId = -1;
    cachedDelta = eng::vec2(0.f);
}

float MobileCameraDrag::GetAxis(const std::string& axisName) {
    // Comes before the early return, so a finger that lands on a button while time stands still is
    // already blocked when time runs again.
    NoteTouches();
    if (disableCameraDrag || world().time().timeScale == 0.f) return 0.f;   // the driving finger stays

    const auto& touches = world().GetModule<eng::Input>().Touches();
    if (touches.empty()) {
        Release();
        return 0.f;
    }
    // The first unblocked touch in the list takes over whatever its phase, so a second finger that
    // is already down can turn the camera once the first has lifted.
    if (cameraFingerId == -1) {
        for (const eng::Touch& t : touches) {
            if (InJoystickArea(t.position) || blockedFingers.count(t.fingerId)) continue;
            cameraFingerId = t.fingerId;
            lastPos = t.position;
            break;
        }
        if (cameraFingerId == -1) return 0.f;
    }

    auto it = std::find_if(touches.begin(), touches.end(), [this](const eng::Touch& t) { return t.fingerId == cameraFingerId; });
    if (it == touches.end()) {
        // Its end went by unseen (time stood still): keeping the old delta would spin the camera.
        Release();
        return 0.f;
    }
    switch (it->phase) {
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Stationary:
        // The dead zone cuts each axis by itself: with 0.5, a movement of (0.3, 4) becomes (0, 4),
        // so a slightly crooked drag does not drift sideways.
        cachedDelta = it->deltaPosition;
        if (std::abs(cachedDelta.x) < deadZone) cachedDelta.x = 0.f;
        if (std::abs(cachedDelta.y) < deadZone) cachedDelta.y = 0.f;
        break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Canceled:
        Release();
        return 0.f;
    // A finger that has just landed brings no movement of its own, so cachedDelta is left as it
    // stands.
    case eng::TouchPhase::Began:
        break;
    }

    float result = 0.f;
    // The sign is flipped: at a sensitivity of 0.01, a drag of 20 px towards +x gives -0.2 for
    // "Mouse X". An axis with another name gives 0. Negative results are returned but do not raise
    // OnDragCamera.
    if (axisName == "Mouse X") result = sensitivityX * -cachedDelta.x;
    else if (axisName == "Mouse Y") result = sensitivityY * -cachedDelta.y;
    if (result > 0.f && OnDragCamera.HasListeners()) OnDragCamera.Raise();
    return result;
}

void MobileCameraDrag::SetSensitivityX(float value) {
    // NaN and infinity are refused before anything is stored; otherwise OnCreate would read the
    // bad value back from the preferences. Zero and negative values pass.
    if (!std::isfinite(value)) {
        eng::Log::Warning("MobileCameraDrag: refused sensitivity ", value);
        return;
    }
    sensitivityX = value;
    eng::Preferences::Shared().SetFloat(SensXKey, value);
}

void MobileCameraDrag::SetSensitivityY(float value) {
    if (!std::isfinite(value)) {
        eng::Log::Warning("MobileCameraDrag: refused sensitivity ", value);
        return;
    }
    sensitivityY = value;
    eng::Preferences::Shared().SetFloat(SensYKey, value);
}

void MobileCameraDrag::Register(eng::TypeRegistry& registry) {
    using M = MobileCameraDrag;
    registry.Add<M>("MobileCameraDrag")
        .Field("sensitivityX", &M::sensitivityX)
        .Field("sensitivityY", &M::sensitivityY)
        .Field("joystickArea", &M::joystickArea)
        .Field("cameraFingerId", &M::cameraFingerId)
        .Field("lastPos", &M::lastPos)
        .Field("cachedDelta", &M::cachedDelta)
        .Field("deadZone", &M::deadZone)
        .Field("disableCameraDrag", &M::disableCameraDrag)
        .Method("SetSensitivityX", &M::SetSensitivityX)
        .Method("SetSensitivityY", &M::SetSensitivityY)
        .Method("DisableCameraDrag", &M::DisableCameraDrag);
}
