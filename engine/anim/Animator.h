#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an animator controller on its object. In each frame's animation phase it first takes at most one
// transition, then advances the current state by the frame time x speed x the state's speed and calls the
// events that playback crossed (every loop), on every component of its object whose type registered the
// event's method. A speed of 0 holds playback; a disabled animator does nothing at all.
class Animator final : public Component {
public:
    // scene data
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.f;
    bool applyRootMotion = false;   // the clips carry no motion yet: a switch the game reads and sets
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // playback: the state already playing continues; with a normalized time it restarts there
    void Play(std::string_view state);
    void Play(std::string_view state, float normalizedTime);
    void Play(std::string_view state, int layer, float normalizedTime);   // one layer: 0 or -1
    void CrossFade(std::string_view state, float duration);               // instant, as Play(state)

    // parameters: an unknown name or a wrong type is logged once and changes nothing
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;

    // the current state
    [[nodiscard]] std::string CurrentStateName() const;   // empty without a controller
    [[nodiscard]] bool IsInState(std::string_view state) const { return !CurrentStateName().empty() && CurrentStateName() == state; }
    [[nodiscard]] float NormalizedTime() const;             // loops counted: 2.25 is a quarter into the third loop
    [[nodiscard]] float CurrentStateLength() const;         // s of one pass at the state's speed
    [[nodiscard]] bool HasState(std::string_view state) const;

    // clips
    [[nodiscard]] std::optional<float> ClipLength(std::string_view clip) const;   // s
    [[nodiscard]] std::vector<const AnimationClip*> Clips() const;

    // One animation step (the animation phase calls it).
    void Advance(float dt);

private:
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    void OnCreate() override;
    bool Bind() const;   // (re)binds to the controller; false without one
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Warn(const std::string& what) const;
    void SwitchTo(int state, float time);
    bool TakeTransition();
    bool Holds(const AnimatorCondition& c) const;
    void FireEvents(float from, float to);
    bool Dispatch(const AnimationEvent& e);   // false once playback changed under it

    mutable std::shared_ptr<const AnimatorController> bound_;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable float time_ = 0.f;                // s into the current state (clip time, loops counted)
    uint64_t serial_ = 0;                     // bumped by every state change
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace eng
