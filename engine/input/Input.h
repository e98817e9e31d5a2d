#pragma once
// Keys, mouse, touches, named axes and on-screen joysticks, read from one snapshot per frame.
//
// Every source (the window, a --script file, a test) queues raw events; the input phase at the start of
// each frame turns the queue into this frame's snapshot, so "down this frame" is exact: a key pressed and
// released between two frames is down in one frame and up in the next (a second change of the same key,
// button or finger within one snapshot is carried over to the following frame).
//
// Key names are readable words: "Escape", "LeftShift", "Space", "Return", "Tab", "UpArrow", "DownArrow",
// "LeftArrow", "RightArrow", letters "A".."Z", main-row digits "0".."9", "F1".."F12". Mouse buttons are
// 0 left, 1 right, 2 middle. Screen positions are pixels with the origin at the bottom-left corner.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/input/InputAxis.h"
#include "engine/input/OnScreenJoystick.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    vec2 position{0.f, 0.f};        // pixels
    vec2 deltaPosition{0.f, 0.f};   // pixels moved since the previous snapshot
};

struct InputSettings {
    bool joysticksFollowPointers = true;   // touches and the left mouse button drive the joysticks
};

class Input final : public Module {
public:
    explicit Input(World& world);
    ~Input() override;

    // raw events: they reach the snapshot at the next input phase, in the order queued
    void QueueKey(std::string_view key, bool down);
    void QueueMouseButton(int button, bool down);
    void QueueMousePosition(vec2 position);
    void QueueScroll(float notches);                        // + away from the user
    void QueueTouch(int fingerId, TouchPhase phase, vec2 position);
    // A click on an interface object by its path, for scripted runs; the UI module takes them each frame.
    void QueueNamedClick(std::string path) { namedClicks_.push_back(std::move(path)); }
    [[nodiscard]] std::vector<std::string> TakeNamedClicks() { return std::exchange(namedClicks_, {}); }

    // A fixed value for a named axis (scripted input); GetAxis and GetAxisRaw read it until cleared.
    void SetAxisOverride(const std::string& axis, float value);
    void ClearAxisOverride(const std::string& axis);

    // keys
    [[nodiscard]] bool GetKey(std::string_view key) const;
    [[nodiscard]] bool GetKeyDown(std::string_view key) const;
    [[nodiscard]] bool GetKeyUp(std::string_view key) const;
    [[nodiscard]] bool AnyKey() const;
    [[nodiscard]] bool AnyKeyDown() const;

    // mouse
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] vec2 MousePosition() const { return mousePosition_; }
    [[nodiscard]] vec2 MouseDelta() const { return mouseDelta_; }
    [[nodiscard]] float MouseScroll() const { return scroll_; }

    // named axes: "Mouse X", "Mouse Y" and "Mouse ScrollWheel" are always there unless redefined;
    // "Horizontal" and "Vertical" come with the usual keys until SetAxes replaces them.
    void SetAxes(std::vector<InputAxis> axes);
    [[nodiscard]] float GetAxis(std::string_view name) const;      // smoothed (keys), 0 and logged when unknown
    [[nodiscard]] float GetAxisRaw(std::string_view name) const;   // -1, 0 or 1 for keys
    [[nodiscard]] bool HasAxis(std::string_view name) const;

    // touches, in the order they began
    [[nodiscard]] const std::vector<Touch>& Touches() const { return touches_; }
    [[nodiscard]] int TouchCount() const { return int(touches_.size()); }

    // on-screen joysticks by name, alive as long as the module: Add returns the existing one for a taken name
    OnScreenJoystick& AddJoystick(const std::string& name);
    [[nodiscard]] OnScreenJoystick* FindJoystick(std::string_view name) const;
    [[nodiscard]] float JoystickHorizontal(std::string_view name) const;   // 0 when missing
    [[nodiscard]] float JoystickVertical(std::string_view name) const;

    InputSettings settings;

    // Scripted feeds run here at the start of every input phase, before the snapshot:
    // (frame number as World::time().frameCount, unscaled time in s).
    Event<long, double> BeforeSnapshot;

    void Run(Phase phase) override;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct RawEvent {
        enum class Kind { Key, Button, MousePosition, Scroll, Touch } kind = Kind::Key;
        std::string key;
        int code = 0;           // button or finger id
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        vec2 value{0.f, 0.f};
    };
    struct AxisEntry {
        InputAxis axis;
        float value = 0.f;      // smoothed
        float raw = 0.f;
    };

    void Snapshot(float unscaledDelta);
    bool ApplyTouch(const RawEvent& e, std::set<int>& changed);
    void UpdateAxes(float dt);
    void DriveJoysticks();
    [[nodiscard]] bool KeyHeld(const std::string& key) const;
    [[nodiscard]] const AxisEntry* StrongestEntry(std::string_view name, bool raw) const;

    std::vector<RawEvent> queue_;
    std::vector<std::string> namedClicks_;
    std::map<std::string, KeyState, std::less<>> keys_;
    std::map<int, KeyState> buttons_;
    vec2 mousePosition_{0.f, 0.f};
    bool mouseKnown_ = false;
    vec2 mouseDelta_{0.f, 0.f};
    float scroll_ = 0.f;
    std::vector<Touch> touches_;
    std::vector<AxisEntry> axes_;
    std::map<std::string, float, std::less<>> overrides_;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
    std::vector<std::unique_ptr<OnScreenJoystick>> joysticks_;
};

} // namespace eng
