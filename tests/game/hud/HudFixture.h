#pragma once
// A world on a 1280x720 screen: a free-look camera, a screen-space canvas with the joystick area
// (x, y 40..340) and one skill button (x 1120..1240, y 40..160), and the touch camera wired to them.
// Preferences live in a fresh temporary folder per test.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/missions/MobileCameraDrag.h"
#include "support/GameFixture.h"

namespace hudtest {

class HudTest : public testsupport::GameTest {
protected:
    HudTest() {
        world.GetModule<eng::UiModule>().SetScreenSize({1280.f, 720.f});
        auto& camera = Make("Main Camera");
        freelook = camera.AddComponent<eng::FreeLookCamera>();

        auto& canvas = Make("Canvas");
        canvas.AddComponent<eng::RectTransform>();
        canvas.AddComponent<eng::Canvas>();
        joystick = Rect("JoyLeft", canvas, {0.f, 0.f}, {40.f, 40.f}, {300.f, 300.f});
        joystick->gameObject().AddComponent<eng::Image>()->raycastTarget = false;
        auto button = Rect("Bomb", canvas, {1.f, 0.f}, {-40.f, 40.f}, {120.f, 120.f});
        button->gameObject().AddComponent<eng::Image>();
        button->gameObject().AddComponent<eng::Button>();
    }

    // Adds the touch camera; it reads the stored sensitivities as it is created.
    eng::Ref<MobileCameraDrag> AddCameraDrag() {
        auto& o = Make("CameraDrag");
        auto drag = o.AddComponent<MobileCameraDrag>();
        drag->joystickArea = joystick;
        return drag;
    }

    // A rectangle anchored at a corner of the canvas, pivot on that corner.
    eng::Ref<eng::RectTransform> Rect(const std::string& name, eng::GameObject& parent, eng::vec2 corner, eng::vec2 position,
                                      eng::vec2 size) {
        auto& o = Make(name, &parent);
        auto rect = o.AddComponent<eng::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = corner;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    eng::GameObject& Make(const std::string& name, eng::GameObject* parent = nullptr) {
        return *world.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    eng::Input& input() { return world.GetModule<eng::Input>(); }
    void Touch(int finger, eng::TouchPhase phase, eng::vec2 position) { input().QueueTouch(finger, phase, position); }
    // The axis values the camera rig read this frame.
    [[nodiscard]] eng::vec2 RigInput() const { return {freelook->xAxis.inputAxisValue, freelook->yAxis.inputAxisValue}; }

    eng::Ref<eng::FreeLookCamera> freelook;
    eng::Ref<eng::RectTransform> joystick;
};

} // namespace hudtest
