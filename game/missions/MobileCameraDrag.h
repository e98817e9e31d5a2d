#pragma once
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {
class RectTransform;
struct Touch;
class TypeRegistry;
} // namespace eng

// Drag-to-look for the free-look camera: the first finger that lands outside the joystick (and off
// the buttons) turns the camera. It is the rig's axis source while it lives, and it keeps the
// on-screen joystick "JoyLeft" on its UI rectangle so the left thumb drives the player.
class MobileCameraDrag final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<MobileCameraDrag> Instance;   // the scene's copy, taken when created

    eng::Event<> OnDragCamera;                    // a drag gave a positive axis value

    static constexpr const char* SensXKey = "CAM_SENS_X";
    static constexpr const char* SensYKey = "CAM_SENS_Y";
    static constexpr const char* kJoystickName = "JoyLeft";

    // scene data and state
    float sensitivityX = 0.01f;                   // axis value per pixel of drag
    float sensitivityY = 0.01f;
    eng::Ref<eng::RectTransform> joystickArea;
    int cameraFingerId = -1;                      // -1: no finger drives the camera
    eng::vec2 lastPos{0.f};                       // px, where the driving finger was taken
    eng::vec2 cachedDelta{0.f};                   // px, its last movement after the dead zone
    float deadZone = 0.5f;                        // px per frame and axis
    bool disableCameraDrag = false;

    // look input
    [[nodiscard]] float GetAxis(const std::string& axisName);
    void DisableCameraDrag() { disableCameraDrag = true; }

    // pause-menu sliders: stored, not saved
    void SetSensitivityX(float value);
    void SetSensitivityY(float value);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void PlaceJoystick();
    // Remembers fingers that went down on the joystick or on the UI; forgets lifted ones.
    void NoteTouches();
    [[nodiscard]] bool InJoystickArea(eng::vec2 screenPoint) const;
    [[nodiscard]] bool OverUi(eng::vec2 screenPoint) const;
    void Release();

    std::set<int> blockedFingers;
};
