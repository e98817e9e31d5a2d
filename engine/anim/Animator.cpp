/*
 * Runs a controller's state machine for one object: it keeps the parameter values, picks
 * transitions, moves clip time and calls event methods on the object's components. Code that
 * touches playback or parameters goes through Bind first, which fills values_ and state_ from the
 * shared, read-only controller, so no set-up call is needed. Advance is the per-frame path:
 * TakeTransition, then the time step, then FireEvents and Dispatch. Event methods may call back
 * into Play, so serial_ is compared after each event to notice a state change.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
constexpr int kMaxLoopsPerStep = 1000;   // a huge step on a tiny loop stays bounded
}

void Animator::OnCreate() { world().GetModule<Animation>(); }

// Lazy, so it also runs from const queries; that is why the playback members are mutable.
// Assigning a different controller resets parameters, state and time on the next call. bound_
// shares ownership, so the old controller's address cannot be reused by a new one and fool the
// pointer comparison. Clearing the controller and putting the same one back resumes where playback
// stood.
bool Animator::Bind() const {
    if (!controller) return false;
    if (bound_ == controller) return true;
    bound_ = controller;
    values_.assign(controller->parameters.size(), Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        auto& p = controller->parameters[i];
        values_[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    state_ = controller->states.empty() ? -1 : controller->defaultState;
    time_ = 0.f;
    return state_ >= 0;
}

void Animator::Warn(const std::string& what) const {
    if (!warned_.insert(what).second) return;
    Log::Warning("Animator on ", gameObject().Path(), ": ", what);
}

// Returns an index that fits both controller->parameters and values_, or -1 after a warning.
// Setters then do nothing and getters return false or 0.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (!Bind()) {
        Warn("no controller for parameter \"" + std::string(name) + "\"");
        return -1;
    }
    int i = controller->FindParameter(name);
    if (i < 0) {
        Warn("no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    if (controller->parameters[size_t(i)].type != type) {
        Warn("parameter \"" + std::string(name) + "\" has another type");
        return -1;
    }
    return i;
}

// ---------------- playback ----------------

void Animator::SwitchTo(int state, float time) {
    state_ = state;
    time_ = time;
    ++serial_;
}

void Animator::Play(std::string_view state) {
    if (!Bind()) return Warn("Play(\"" + std::string(state) + "\") without a controller");
    int s = controller->FindState(state);
    if (s < 0) return Warn("no state \"" + std::string(state) + "\"");
    if (s != state_) SwitchTo(s, 0.f);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // Infinity or NaN means "no start time given", so a state already playing goes on undisturbed.
    if (!std::isfinite(normalizedTime)) return Play(state);
    if (!Bind()) return Warn("Play(\"" + std::string(state) + "\") without a controller");
    int s = controller->FindState(state);
    if (s < 0) return Warn("no state \"" + std::string(state) + "\"");
    const auto& clip = controller->clips[size_t(controller->states[size_t(s)].clip)];
    // Normalized time counts passes of the clip: 2.25 on a 2 s clip starts at 4.5 s. Events before
    // that point are not fired, but one exactly there fires on the next step.
    SwitchTo(s, std::max(0.f, normalizedTime) * clip.length);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer > 0) return Warn("only layer 0 exists");
    Play(state, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float) { Play(state); }

// ---------------- parameters ----------------

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[size_t(i)].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[size_t(i)].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    // A stored NaN would make both "greater" and "less" conditions fail.
    if (!std::isfinite(value)) return Warn("non-finite value for \"" + std::string(name) + "\"");
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[size_t(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) values_[size_t(i)].i = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[size_t(i)].b;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[size_t(i)].f : 0.f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[size_t(i)].i : 0;
}

// ---------------- queries ----------------

std::string Animator::CurrentStateName() const {
    return Bind() ? controller->states[size_t(state_)].name : std::string();
}

float Animator::NormalizedTime() const {
    if (!Bind()) return 0.f;
    // Clip time is never wrapped, so a clip that does not loop also counts on past 1.
    return time_ / controller->clips[size_t(controller->states[size_t(state_)].clip)].length;
}

float Animator::CurrentStateLength() const {
    if (!Bind()) return 0.f;
    const auto& s = controller->states[size_t(state_)];
    float length = controller->clips[size_t(s.clip)].length;
    // A 2 s clip at state speed 0.5 takes 4 s. Speed 0 would divide by zero, so the plain clip
    // length is returned. The animator's own speed is not included.
    return s.speed > 0.f ? length / s.speed : length;
}

bool Animator::HasState(std::string_view state) const { return controller && controller->FindState(state) >= 0; }

std::optional<float> Animator::ClipLength(std::string_view clip) const {
    if (!controller) return std::nullopt;
    if (auto* c = controller->FindClip(clip)) return c->length;
    return std::nullopt;
}

// The pointers lead into the controller's own list, so they must not outlive the controller.
std::vector<const AnimationClip*> Animator::Clips() const {
    std::vector<const AnimationClip*> out;
    if (controller)
        for (auto& c : controller->clips) out.push_back(&c);
    return out;
}

// ---------------- stepping ----------------

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value& v = values_[size_t(c.parameter)];
    auto type = controller->parameters[size_t(c.parameter)].type;
    // Int parameters are compared as floats here, so a threshold of 2.5 works with them: 3 is
    // greater, 2 is less.
    float number = type == AnimatorParameterType::Int ? float(v.i) : v.f;
    switch (c.mode) {
    case AnimatorConditionMode::If: return v.b;
    case AnimatorConditionMode::IfNot: return !v.b;
    case AnimatorConditionMode::Greater: return number > c.threshold;
    case AnimatorConditionMode::Less: return number < c.threshold;
    case AnimatorConditionMode::Equals: return v.i == int(std::lround(c.threshold));
    case AnimatorConditionMode::NotEqual: return v.i != int(std::lround(c.threshold));
    }
    return false;
}

// The first transition in list order that passes wins, so the order in the data is the priority.
// Exit times are compared with uncounted-down loops included: an exit time of 0.75 is still met at
// 1.2.
bool Animator::TakeTransition() {
    float normalized = NormalizedTime();
    for (int pass = 0; pass < 2; ++pass) {   // from-any first, then the current state's
        for (const auto& t : controller->transitions) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
            if (t.exitTime && normalized < *t.exitTime) continue;
            bool all = true;
            // Conditions are tested without changing anything, so a transition that fails leaves
            // its triggers set for a later one or a later frame.
            for (auto& c : t.conditions) all = all && Holds(c);
            if (!all) continue;
            for (auto& c : t.conditions)
                if (controller->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                    values_[size_t(c.parameter)].b = false;   // a trigger is used up by the transition it fires
            SwitchTo(t.to, 0.f);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!Bind()) return;
    // Runs before time moves, so a newly entered state starts at 0 and already advances in this
    // same step. Its events at time 0 can therefore fire at once.
    TakeTransition();
    const auto& state = controller->states[size_t(state_)];
    float step = std::max(0.f, dt) * state.speed;
    // With a zero step, transitions have still been tried above; only time and events stand still.
    if (!(step > 0.f) || !std::isfinite(step)) return;
    float from = time_;
    // Updated before the events fire, so their methods see the new time, and a Play called by one
    // of them is not overwritten afterwards.
    time_ += step;
    FireEvents(from, time_);
}

void Animator::FireEvents(float from, float to) {
    // SwitchTo bumps serial_, so a difference after Dispatch means the remaining events belong to
    // a state that has been left.
    uint64_t serial = serial_;
    const auto& clip = controller->clips[size_t(controller->states[size_t(state_)].clip)];
    if (clip.events.empty()) return;
    // events fire when playback crosses them: from <= event time < to, per pass of the clip
    if (!clip.loop) {
        for (const auto& e : clip.events)
            if (e.time >= from && e.time < to)
                if (!Dispatch(e) || serial != serial_) return;
        return;
    }
    // Example: a 1 s clip going from 0.9 to 2.1 visits passes 0 to 2. An event at 0 fires at 1.0
    // and 2.0, one at 0.95 fires at 0.95 and 1.95.
    int first = int(std::floor(from / clip.length));
    int last = int(std::floor(to / clip.length));
    // The oldest passes are dropped, and the latest ones still fire.
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    for (int loop = first; loop <= last; ++loop) {
        float base = float(loop) * clip.length;
        for (const auto& e : clip.events) {
            // In a loop, the clip's end is already the start of the next pass, so such an event
            // has no place in it.
            if (e.time >= clip.length) continue;
            float at = base + e.time;
            if (at >= from && at < to)
                if (!Dispatch(e) || serial != serial_) return;
        }
    }
}

bool Animator::Dispatch(const AnimationEvent& e) {
    // Event methods may add or remove components, so the list is copied first and each reference
    // is checked again before its call.
    InlineVector<Ref<Component>, 16> receivers;
    for (auto& c : gameObject().Components()) receivers.emplace_back(c.get());
    Ref<Animator> self = Self<Animator>();
    bool heard = false;
    for (auto& r : receivers) {
        Component* c = r.Get();
        if (!c) continue;
        const TypeInfo* type = TypeRegistry::Global().FindFor(*c);
        const MethodInfo* m = type ? type->FindMethod(e.function) : nullptr;
        if (!m) continue;
        heard = true;
        m->call(*c, e.argument);
        // self is tested first because the method may have destroyed this animator, and the other
        // tests would then read a dead object.
        if (!self || !Enabled() || !gameObject().ActiveInHierarchy()) return false;   // the event switched us off
    }
    if (!heard) Warn("no component has a method \"" + e.function + "\" for the animation event");
    return true;
}

} // namespace eng
