/*
 * Turns a queue of raw key, mouse and touch events into one state per frame, which the query
 * methods then read. The Queue methods only check and store; Run raises BeforeSnapshot, so
 * listeners can still queue for the same frame, and Snapshot then applies the queue in order. A
 * second change of a key, button or finger within one frame stays queued for the next, so that
 * both can be seen. From the new state Snapshot derives the axis values and then drives the
 * joysticks. Axis overrides bypass the queue and count at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {

InputAxis KeyAxis(std::string name, std::string pos, std::string neg, std::string altPos, std::string altNeg) {
    InputAxis a;
    a.name = std::move(name);
    a.positive = std::move(pos);
    a.negative = std::move(neg);
    a.altPositive = std::move(altPos);
    a.altNegative = std::move(altNeg);
    return a;
}

// Mouse axes have no dead zone or gravity, since UpdateAxes sets them straight from this frame's
// movement. At 0.1 a move of 20 pixels reads as 2.
InputAxis MouseAxis(std::string name, std::string source) {
    InputAxis a;
    a.name = std::move(name);
    a.source = std::move(source);
    a.sensitivity = 0.1f;
    a.gravity = 0.f;
    a.dead = 0.f;
    return a;
}

std::vector<InputAxis> DefaultAxes() {
    return {KeyAxis("Horizontal", "D", "A", "RightArrow", "LeftArrow"),
            KeyAxis("Vertical", "W", "S", "UpArrow", "DownArrow"), MouseAxis("Mouse X", "mouseX"),
            MouseAxis("Mouse Y", "mouseY"), MouseAxis("Mouse ScrollWheel", "wheel")};
}

// One change of a key or button per snapshot; a second one waits for the next frame.
template <class K, class Map, class Changed>
bool ApplyTransition(Map& states, const K& key, bool down, Changed& changed) {
    // A key seen for the first time starts as not held, so a release without a press counts as a
    // repeat and is dropped.
    auto& s = states[key];
    if (s.held == down) return true;           // a repeat: nothing changes
    if (changed.count(key)) return false;      // already changed this frame: carry over
    changed.insert(key);
    s.held = down;
    (down ? s.down : s.up) = true;
    return true;
}

} // namespace

// The empty list makes SetAxes install the default axes, so named axes work before the app
// supplies its own.
Input::Input(World& world) : Module(world) { SetAxes({}); }
Input::~Input() = default;

// ---------------- queue ----------------

void Input::QueueKey(std::string_view key, bool down) {
    if (key.empty()) {
        Log::Warning("Input: refused a key event without a key name");
        return;
    }
    RawEvent e;
    e.kind = RawEvent::Kind::Key;
    e.key = std::string(key);
    e.down = down;
    queue_.push_back(std::move(e));
}

void Input::QueueMouseButton(int button, bool down) {
    // InputScript::ReadEntry accepts the same range for "mouseButton"; change both together.
    if (button < 0 || button > 6) {
        Log::Warning("Input: refused mouse button ", button);
        return;
    }
    RawEvent e;
    e.kind = RawEvent::Kind::Button;
    e.code = button;
    e.down = down;
    queue_.push_back(std::move(e));
}

void Input::QueueMousePosition(vec2 position) {
    // A NaN stored in mousePosition_ would also spoil the delta of the next event, so it must not
    // enter the queue.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    RawEvent e;
    e.kind = RawEvent::Kind::MousePosition;
    e.value = position;
    queue_.push_back(std::move(e));
}

void Input::QueueScroll(float notches) {
    if (!std::isfinite(notches)) return;
    RawEvent e;
    e.kind = RawEvent::Kind::Scroll;
    e.value = {0.f, notches};
    queue_.push_back(std::move(e));
}

void Input::QueueTouch(int fingerId, TouchPhase phase, vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning("Input: refused a touch at a non-finite position");
        return;
    }
    RawEvent e;
    e.kind = RawEvent::Kind::Touch;
    e.code = fingerId;
    e.phase = phase;
    e.value = position;
    queue_.push_back(std::move(e));
}

void Input::SetAxisOverride(const std::string& axis, float value) {
    // std::clamp lets NaN through, so this check has to come first. A finite 3 is stored as 1.
    if (!std::isfinite(value)) {
        Log::Warning("Input: refused a non-finite value for axis ", axis);
        return;
    }
    overrides_[axis] = std::clamp(value, -1.f, 1.f);
}

void Input::ClearAxisOverride(const std::string& axis) { overrides_.erase(axis); }

// ---------------- snapshot ----------------

void Input::Run(Phase phase) {
    if (phase != Phase::Input) return;
    // Raised before the snapshot, so what a listener queues here is applied in this frame and not
    // in the next.
    if (BeforeSnapshot.HasListeners()) BeforeSnapshot.Raise(world_.time().frameCount, world_.time().unscaledTime);
    // Unscaled time keeps key axes moving at their usual rate while game time is slowed or paused.
    Snapshot(world_.time().unscaledDeltaTime);
}

void Input::Snapshot(float dt) {
    // The down and up flags last for one snapshot, while held stays until an opposite event
    // arrives.
    for (auto& [_, s] : keys_) s.down = s.up = false;
    for (auto& [_, s] : buttons_) s.down = s.up = false;
    mouseDelta_ = vec2(0.f);
    scroll_ = 0.f;
    // An ended touch stays visible for the frame it ended in and goes only now. This must precede
    // the queue loop, so that a Began carried over from the last frame finds the finger gone and
    // starts a new touch.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0.f);
    }

    std::vector<RawEvent> carry;
    // The changed sets hold what already changed in this snapshot, the blocked sets what has an
    // event waiting. With "Space" down, up, down in one frame, the up has to wait; without the
    // block the second down would look like a repeat of the held key and be lost. The three
    // changes are spread over three frames.
    std::set<std::string> changedKeys, blockedKeys;
    std::set<int> changedButtons, blockedButtons, changedFingers, blockedFingers;
    for (auto& e : queue_) {
        switch (e.kind) {
        case RawEvent::Kind::Key:
            // once one event of a key waits, the later ones wait behind it
            if (blockedKeys.count(e.key) || !ApplyTransition(keys_, e.key, e.down, changedKeys)) {
                blockedKeys.insert(e.key);
                carry.push_back(e);
            }
            break;
        case RawEvent::Kind::Button:
            if (blockedButtons.count(e.code) || !ApplyTransition(buttons_, e.code, e.down, changedButtons)) {
                blockedButtons.insert(e.code);
                carry.push_back(e);
            }
            break;
        case RawEvent::Kind::MousePosition:
            // The first position only places the pointer: a jump from the origin is no movement.
            if (mouseKnown_) mouseDelta_ += e.value - mousePosition_;
            mousePosition_ = e.value;
            mouseKnown_ = true;
            break;
        case RawEvent::Kind::Scroll: scroll_ += e.value.y; break;
        case RawEvent::Kind::Touch:
            if (blockedFingers.count(e.code) || !ApplyTouch(e, changedFingers)) {
                blockedFingers.insert(e.code);
                carry.push_back(e);
            }
            break;
        }
    }
    // Carried events now head the queue, ahead of anything queued before the next snapshot, which
    // keeps the events of each key in order.
    queue_ = std::move(carry);

    // Axes read the held keys, mouse delta and scroll, and joysticks read the touches, so both
    // steps must follow the loop.
    UpdateAxes(dt);
    if (settings.joysticksFollowPointers) DriveJoysticks();
}

// Returns false when the event must wait for the next frame, true when it was applied or dropped.
// A finger begins or ends at most once per snapshot, while its moves add up. A tap that begins at
// (10, 10) and ends at (12, 10) within one frame reads Began now and Ended with a delta of (2, 0)
// in the next.
bool Input::ApplyTouch(const RawEvent& e, std::set<int>& changed) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.code; });
    switch (e.phase) {
    case TouchPhase::Began:
        if (it != touches_.end()) {
            if (changed.count(e.code)) return false;   // ended this frame: begins again next frame
            it->deltaPosition += e.value - it->position;   // a second begin of a live finger moves it
            it->position = e.value;
            return true;
        }
        touches_.push_back(Touch{e.code, TouchPhase::Began, e.value, vec2(0.f)});
        changed.insert(e.code);
        return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (it == touches_.end()) return true;   // a finger we never saw begin
        // An ended touch keeps its final position for this frame. By the next one it is erased,
        // and the waiting move is dropped as that of an unknown finger.
        if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return false;
        it->deltaPosition += e.value - it->position;
        it->position = e.value;
        // A touch in its first frame stays Began even when it moves, so readers do not miss the
        // begin. DriveJoysticks then presses at the latest position.
        if (it->phase == TouchPhase::Stationary && it->deltaPosition != vec2(0.f)) it->phase = TouchPhase::Moved;
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (it == touches_.end()) return true;
        if (changed.count(e.code)) return false;   // began this frame: ends in the next one
        it->deltaPosition += e.value - it->position;
        it->position = e.value;
        it->phase = e.phase;
        changed.insert(e.code);
        return true;
    }
    return true;
}

void Input::UpdateAxes(float dt) {
    for (auto& entry : axes_) {
        const InputAxis& a = entry.axis;
        float sign = a.invert ? -1.f : 1.f;
        if (a.source == "mouseX" || a.source == "mouseY" || a.source == "wheel") {
            float delta = a.source == "mouseX" ? mouseDelta_.x : a.source == "mouseY" ? mouseDelta_.y : scroll_;
            // The movement is already the amount for this frame, so dt plays no part. Unlike key
            // axes, the result is not limited to -1..1.
            entry.raw = entry.value = sign * delta * a.sensitivity;
            continue;
        }
        float target = 0.f;
        // Two keys of the same side count once, and opposite sides cancel to 0, which lets gravity
        // pull the value back.
        if (KeyHeld(a.positive) || KeyHeld(a.altPositive)) target += 1.f;
        if (KeyHeld(a.negative) || KeyHeld(a.altNegative)) target -= 1.f;
        target *= sign;
        entry.raw = target;
        if (target != 0.f) {
            // With a value of 0.5 and a target of -1 the product is negative, so the value
            // restarts at 0. At sensitivity 3 and a dt of 0.1 it ends the frame at -0.3 instead of
            // 0.2.
            if (a.snap && entry.value * target < 0.f) entry.value = 0.f;
            entry.value = math::MoveTowards(entry.value, target, a.sensitivity * dt);
        } else {
            entry.value = math::MoveTowards(entry.value, 0.f, a.gravity * dt);
        }
    }
}

void Input::DriveJoysticks() {
    // A press stops at the first joystick that accepts it, in the order they were added, so
    // overlapping sticks do not share a pointer.
    auto down = [this](int pointer, vec2 p) {
        for (auto& j : joysticks_)
            if (j->PointerDown(pointer, p)) return;
    };
    auto drag = [this](int pointer, vec2 p) {
        for (auto& j : joysticks_) j->PointerDrag(pointer, p);
    };
    auto up = [this](int pointer) {
        for (auto& j : joysticks_) j->PointerUp(pointer);
    };
    for (const Touch& t : touches_) {
        switch (t.phase) {
        case TouchPhase::Began: down(t.fingerId, t.position); break;
        case TouchPhase::Moved: drag(t.fingerId, t.position); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: up(t.fingerId); break;
        }
    }
    constexpr int kMousePointer = -1;
    // Snapshot lets a button change once per frame, so down and up are never both set here. A
    // quick click presses now and releases in the next frame.
    if (GetMouseButtonDown(0)) down(kMousePointer, mousePosition_);
    else if (GetMouseButton(0) && mouseDelta_ != vec2(0.f)) drag(kMousePointer, mousePosition_);
    if (GetMouseButtonUp(0)) up(kMousePointer);
}

// ---------------- queries ----------------

bool Input::KeyHeld(const std::string& key) const {
    if (key.empty()) return false;
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.held;
}

// Unlike operator[], find adds no entry, so asking for a key that never had an event just reads
// false.
bool Input::GetKey(std::string_view key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.held;
}
bool Input::GetKeyDown(std::string_view key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.down;
}
bool Input::GetKeyUp(std::string_view key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.up;
}
// Mouse buttons count as keys here, as they do in AnyKeyDown.
bool Input::AnyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](auto& k) { return k.second.held; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](auto& b) { return b.second.held; });
}
bool Input::AnyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](auto& k) { return k.second.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](auto& b) { return b.second.down; });
}

bool Input::GetMouseButton(int button) const {
    auto it = buttons_.find(button);
    return it != buttons_.end() && it->second.held;
}
bool Input::GetMouseButtonDown(int button) const {
    auto it = buttons_.find(button);
    return it != buttons_.end() && it->second.down;
}
bool Input::GetMouseButtonUp(int button) const {
    auto it = buttons_.find(button);
    return it != buttons_.end() && it->second.up;
}

// Replaces all axes, so smoothed values start again from 0. A list that is not empty drops the
// default "Horizontal" and "Vertical", but still gains each default mouse axis whose name it does
// not use itself.
void Input::SetAxes(std::vector<InputAxis> axes) {
    std::vector<AxisEntry> entries;
    bool fromDefaults = axes.empty();
    if (fromDefaults) axes = DefaultAxes();
    for (auto& a : axes) {
        if (a.name.empty()) {
            Log::Warning("Input: skipped an axis without a name");
            continue;
        }
        entries.push_back(AxisEntry{std::move(a)});
    }
    if (!fromDefaults) {
        for (auto& builtIn : DefaultAxes()) {
            if (builtIn.source == "keys") continue;
            bool defined = std::any_of(entries.begin(), entries.end(),
                                       [&](const AxisEntry& e) { return e.axis.name == builtIn.name; });
            if (!defined) entries.push_back(AxisEntry{builtIn});
        }
    }
    axes_ = std::move(entries);
    // Names that are still missing from the new set are reported once more.
    reportedUnknown_.clear();
}

bool Input::HasAxis(std::string_view name) const {
    return overrides_.count(std::string(name)) ||
           std::any_of(axes_.begin(), axes_.end(), [&](const AxisEntry& e) { return e.axis.name == name; });
}

// The flag selects which value is compared: of 0.4 and -0.9 the entry with -0.9 wins. On a tie the
// earlier entry stays.
const Input::AxisEntry* Input::StrongestEntry(std::string_view name, bool raw) const {
    const AxisEntry* best = nullptr;
    for (auto& e : axes_) {
        if (e.axis.name != name) continue;
        if (!best || std::fabs(raw ? e.raw : e.value) > std::fabs(raw ? best->raw : best->value)) best = &e;
    }
    if (!best && !reportedUnknown_.count(name)) {
        reportedUnknown_.insert(std::string(name));
        Log::Error("Input: axis \"", name, "\" is not set up");
    }
    return best;
}

float Input::GetAxis(std::string_view name) const {
    // Overrides come first, so they skip the dead zone and work for names that have no axis.
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    const AxisEntry* e = StrongestEntry(name, false);
    if (!e) return 0.f;
    // The dead zone affects only the reading; the entry keeps its small value, and smoothing goes
    // on from there.
    return std::fabs(e->value) < e->axis.dead ? 0.f : e->value;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    const AxisEntry* e = StrongestEntry(name, true);
    return e ? e->raw : 0.f;
}

// ---------------- joysticks ----------------

OnScreenJoystick& Input::AddJoystick(const std::string& name) {
    if (auto* j = FindJoystick(name)) return *j;
    // Each joystick sits behind its own pointer, so references handed out earlier stay valid when
    // the vector grows.
    joysticks_.push_back(std::make_unique<OnScreenJoystick>(name));
    return *joysticks_.back();
}

OnScreenJoystick* Input::FindJoystick(std::string_view name) const {
    for (auto& j : joysticks_)
        if (j->Name() == name) return j.get();
    return nullptr;
}

float Input::JoystickHorizontal(std::string_view name) const {
    auto* j = FindJoystick(name);
    return j ? j->Horizontal() : 0.f;
}

float Input::JoystickVertical(std::string_view name) const {
    auto* j = FindJoystick(name);
    return j ? j->Vertical() : 0.f;
}

} // namespace eng
