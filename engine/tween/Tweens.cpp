/*
 * Plays tweens and sequences out of reused record slots. A new tween goes into active_; Run steps
 * the top-level ones, Step takes off the delay, captures the start and passes a position to Goto.
 * Goto splits it into a loop and a time within it, then applies the eased value or, for a
 * sequence, has GotoSequence move the children through StepChild, which leads back to Goto. Ending
 * a tween only clears alive; its slot is released in the sweep that closes Run, so records stay
 * valid while callbacks run.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRecord.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace eng {

namespace {
// The fraction is not clamped, so an ease that leaves 0..1 carries the value past its ends.
template <class T> T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
// In double: the distance between two ints may not fit an int (a count from INT_MIN up).
template <> int Lerp(const int& a, const int& b, float t) {
    // Rounds to the nearest: from 0 to 10 at 0.26 gives 3, not 2.
    return safe::ToInt<int>(std::round(double(a) + (double(b) - double(a)) * double(t)));
}
template <> Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class T> T Add(const T& a, const T& b) { return a + b; }
template <> Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <> int Add(const int& a, const int& b) { return safe::Add(a, b); }

template <class F> void Call(const F& f) {
    if (!f) return;
    auto copy = f;   // the callback may replace itself
    copy();
}
} // namespace

// The placeholder makes 1 the first index Make hands out, since Find takes index 0 as null.
Tweens::Tweens(World& world) : Module(world) { records_.push_back(std::make_unique<TweenRecord>()); }
Tweens::~Tweens() = default;

// A finished or killed record fails on alive at once, before its slot is released. After that the
// generation keeps old handles from reaching the slot's next tween.
TweenRecord* Tweens::Find(Tween handle) const {
    if (handle.index == 0 || handle.index >= records_.size()) return nullptr;
    TweenRecord* r = records_[handle.index].get();
    return r->generation == handle.generation && r->alive ? r : nullptr;
}

Tween Tweens::Make(TweenTarget target, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(records_.size());
        // Growth moves only the pointers, so a TweenRecord reference held by a running Step stays
        // valid when a callback makes more tweens.
        records_.push_back(std::make_unique<TweenRecord>());
    }
    TweenRecord& r = *records_[index];
    r.alive = true;
    r.target = target;
    r.duration = std::max(0.f, duration);
    active_.push_back(index);
    return Tween{index, r.generation};
}

// Builds the two closures of a value tween around one shared State: capture fills in from and to,
// apply reads them. Capture must therefore run before the first apply. Without a getter or setter
// the result is the null handle.
template <class T>
Tween Tweens::MakeValue(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    if (!get || !set) {
        Log::Error("Tween: a value tween needs a getter and a setter");
        return {};
    }
    Tween t = Make(target, duration);
    TweenRecord& r = *Find(t);
    struct State {
        T from{}, to{}, end{};
    };
    auto state = std::make_shared<State>();
    state->end = end;
    r.capture = [state, get = std::move(get)](bool relative) {
        state->from = get();
        // From 3 with an end of 5, a relative tween goes to 8 and a plain one to 5.
        state->to = relative ? Add(state->from, state->end) : state->end;
    };
    r.apply = [state, set = std::move(set)](float eased) { set(Lerp(state->from, state->to, eased)); };
    return t;
}

// These overloads set no target, so no object's end stops the tween and Kill by target passes it
// by until one is set.
Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>({}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<int()> g, std::function<void(int)> s, int end, float d) {
    return MakeValue<int>({}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<vec2()> g, std::function<void(vec2)> s, vec2 end, float d) {
    return MakeValue<vec2>({}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<vec3()> g, std::function<void(vec3)> s, vec3 end, float d) {
    return MakeValue<vec3>({}, std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>({}, std::move(g), std::move(s), end, d);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Log::Error("Tween: a value tween needs a callback");
        return {};
    }
    // The getter returns the fixed start, so a relative tween made here ends at from + to.
    return MakeValue<float>({}, [from] { return from; }, std::move(onValue), to, duration);
}

// ---------------- helpers ----------------

Tween Tweens::Move(Transform& transform, vec3 end, float d) {
    // The closures keep a Ref and resolve it on each call, because the component may be gone
    // before the tween is; the helpers below do the same.
    Ref<Transform> t(&transform);
    return MakeValue<vec3>(
        TweenTarget(transform), [t] { return t ? t->Position() : vec3(0.f); },
        [t](vec3 v) { if (Transform* p = t.Get()) p->SetPosition(v); }, end, d);
}
Tween Tweens::LocalMove(Transform& transform, vec3 end, float d) {
    Ref<Transform> t(&transform);
    return MakeValue<vec3>(
        TweenTarget(transform), [t] { return t ? t->LocalPosition() : vec3(0.f); },
        [t](vec3 v) { if (Transform* p = t.Get()) p->SetLocalPosition(v); }, end, d);
}
Tween Tweens::Scale(Transform& transform, vec3 end, float d) {
    Ref<Transform> t(&transform);
    return MakeValue<vec3>(
        TweenTarget(transform), [t] { return t ? t->LocalScale() : vec3(1.f); },
        [t](vec3 v) { if (Transform* p = t.Get()) p->SetLocalScale(v); }, end, d);
}
Tween Tweens::AnchorPos(RectTransform& rect, vec2 end, float d) {
    Ref<RectTransform> r(&rect);
    return MakeValue<vec2>(
        TweenTarget(rect), [r] { return r ? r->anchoredPosition : vec2(0.f); },
        [r](vec2 v) { if (RectTransform* p = r.Get()) p->anchoredPosition = v; }, end, d);
}
// Writes x alone, so it can run beside AnchorPosY on the same rect.
Tween Tweens::AnchorPosX(RectTransform& rect, float end, float d) {
    Ref<RectTransform> r(&rect);
    return MakeValue<float>(
        TweenTarget(rect), [r] { return r ? r->anchoredPosition.x : 0.f; },
        [r](float v) { if (RectTransform* p = r.Get()) p->anchoredPosition.x = v; }, end, d);
}
Tween Tweens::AnchorPosY(RectTransform& rect, float end, float d) {
    Ref<RectTransform> r(&rect);
    return MakeValue<float>(
        TweenTarget(rect), [r] { return r ? r->anchoredPosition.y : 0.f; },
        [r](float v) { if (RectTransform* p = r.Get()) p->anchoredPosition.y = v; }, end, d);
}
Tween Tweens::Fade(CanvasGroup& group, float end, float d) {
    Ref<CanvasGroup> g(&group);
    return MakeValue<float>(
        TweenTarget(group), [g] { return g ? g->alpha : 1.f; },
        [g](float v) { if (CanvasGroup* p = g.Get()) p->alpha = v; }, end, d);
}
Tween Tweens::Fade(Graphic& graphic, float end, float d) {
    Ref<Graphic> g(&graphic);
    return MakeValue<float>(
        TweenTarget(graphic), [g] { return g ? g->color.a : 1.f; },
        [g](float v) { if (Graphic* p = g.Get()) p->color.a = v; }, end, d);
}
// Alpha is written too, so next to a Fade on the same graphic the tween stepped later in the frame
// wins.
Tween Tweens::ColorTo(Graphic& graphic, Color end, float d) {
    Ref<Graphic> g(&graphic);
    return MakeValue<Color>(
        TweenTarget(graphic), [g] { return g ? g->color : Color::White(); },
        [g](Color v) { if (Graphic* p = g.Get()) p->color = v; }, end, d);
}
Tween Tweens::FillAmount(Image& image, float end, float d) {
    Ref<Image> i(&image);
    return MakeValue<float>(
        TweenTarget(image), [i] { return i ? i->FillAmount() : 0.f; },
        [i](float v) { if (Image* p = i.Get()) p->SetFillAmount(v); }, end, d);
}
Tween Tweens::SliderValue(Slider& slider, float end, float d) {
    Ref<Slider> s(&slider);
    return MakeValue<float>(
        TweenTarget(slider), [s] { return s ? s->Value() : 0.f; },
        [s](float v) { if (Slider* p = s.Get()) p->SetValue(v); }, end, d);
}

Tween Tweens::NewSequence() {
    Tween t = Make({}, 0.f);
    Find(t)->isSequence = true;
    return t;
}

// ---------------- sequences ----------------

float Tweens::FullDuration(const TweenRecord& r) const {
    float one = r.isSequence ? SequenceLength(r) : r.duration;
    // Endless loops count as one: a 0.5 s delay and 3 loops of 2 s make 6.5 s, with loops at -1 it
    // is 2.5 s.
    return r.delay + one * float(std::max(r.loops, 1));
}

// The latest end counts, not the sum: a 2 s child at 0 and a 0.5 s child at 1 give 2 s. Callbacks
// and children that no longer resolve take no time of their own. Nested sequences are measured
// recursively through FullDuration.
float Tweens::SequenceLength(const TweenRecord& r) const {
    float end = r.intervalEnd;
    for (auto& item : r.items) {
        float span = 0.f;
        if (TweenRecord* c = Find(item.child)) span = FullDuration(*c);
        end = std::max(end, item.at + span);
    }
    return end;
}

// Both refusals come before anything is changed, so a refused top-level tween stays in active_ and
// plays on its own.
void Tweens::Adopt(TweenRecord& sequence, Tween child, float at) {
    TweenRecord* c = Find(child);
    if (!c || c == &sequence || c->nested || c->started || c->delayTaken) {
        Log::Error("Tween sequence: only a fresh tween that no sequence owns can be added");
        return;
    }
    if (sequence.started) {
        Log::Error("Tween sequence: cannot add to a sequence that already started");
        return;
    }
    // A negative loop count would make the total in StepChild negative and hand std::clamp
    // reversed bounds.
    if (c->loops < 0) {
        Log::Warning("Tween sequence: a tween looping forever plays once inside a sequence");
        c->loops = 1;
    }
    // From here Run no longer steps the child: the sequence plays it, and Release frees it along
    // with the sequence's slot.
    c->nested = true;
    active_.erase(std::remove(active_.begin(), active_.end(), child.index), active_.end());
    sequence.items.push_back({std::max(0.f, at), child, nullptr});
}

// Places a child at an absolute time, its delay already taken off by the caller, so the same call
// plays it forward or backward. A child whose target is gone is left as it is, with no callbacks.
bool Tweens::StepChild(TweenRecord& c, float childPosition) {
    if (c.target.IsSet() && !c.target.Alive()) return false;
    float total = c.isSequence ? SequenceLength(c) * float(c.loops) : c.duration * float(c.loops);
    // With a total of 6 s, a position of 7 holds at the end and -1 at the start; a negative one
    // comes from a yoyo going back past the child's start.
    childPosition = std::clamp(childPosition, 0.f, total);
    c.position = childPosition;
    Goto(c, childPosition);
    Call(c.onUpdate);
    bool done = childPosition >= total;
    // The position stays at the total on later steps, so the flag keeps onComplete from running on
    // each of them.
    if (done && !c.completed) {
        c.completed = true;
        Call(c.onComplete);
    } else if (!done) {
        c.completed = false;   // rewound by a restarting or yoyo sequence
    }
    return done;
}

void Tweens::GotoSequence(TweenRecord& r, int loop, float local) {
    // Moves the timeline from lastLocal to the given time; standing still counts as forward. The
    // alive test in the loop stops the walk as soon as a callback kills the sequence.
    auto timeline = [this, &r](float to) {
        bool forward = to >= r.lastLocal;
        size_t n = r.items.size();
        for (size_t k = 0; k < n && r.alive; ++k) {
            // Going back, the items are walked in reverse, so where two of them drive one value
            // the earlier item writes last.
            size_t i = forward ? k : n - 1 - k;
            auto& item = r.items[i];
            if (!item.child.index) {
                // The range excludes its start and includes its end: a callback at 1.0 fires on
                // the step from 0.9 to 1.0, not on the one from 1.0 to 1.1. Starting lastLocal at
                // -1 lets a callback at 0 fire. Backward passes fire none.
                if (forward && r.lastLocal < item.at && item.at <= to) Call(item.callback);
                continue;
            }
            TweenRecord* c = Find(item.child);
            if (!c) continue;
            float childStart = item.at + c->delay;
            if (!c->started) {
                // A child is left untouched until its start is reached. Items are sorted by time,
                // so its capture then reads the values that earlier children have already written.
                if (to < childStart) continue;
                // This happens once per child; later loops replay from the same captured start
                // value.
                c->started = c->delayTaken = true;
                if (c->isSequence) {
                    std::stable_sort(c->items.begin(), c->items.end(), [](auto& a, auto& b) { return a.at < b.at; });
                    // Must be set before StepChild, because Goto divides by it.
                    c->duration = SequenceLength(*c);
                } else if (c->capture) {
                    c->capture(c->relative);
                }
            }
            StepChild(*c, to - childStart);
        }
        r.lastLocal = to;
    };
    // Finishes the old loop before entering the new one. With a 2 s timeline, a step from 1.9 to
    // 2.1 first runs to 2, so a callback at 1.95 still fires, then goes to 0.1 in the next loop. A
    // yoyo keeps lastLocal at the turning point, which gives the next pass its direction.
    if (loop != r.lastLoop) {
        bool wasBackward = r.loopType == LoopType::Yoyo && (r.lastLoop % 2) == 1;
        timeline(wasBackward ? 0.f : r.duration);
        if (r.loopType == LoopType::Restart) {
            // Rewinds in reverse so that the earliest child writes a shared value last. Children
            // not yet started have no captured start to return to.
            for (auto it = r.items.rbegin(); it != r.items.rend(); ++it)
                if (TweenRecord* c = Find(it->child); c && c->started) StepChild(*c, 0.f);
            // Below zero again, so callbacks at 0 fire in the new loop too.
            r.lastLocal = -1.f;
        }
        r.lastLoop = loop;
    }
    // A callback may have killed the sequence while the old loop was being finished.
    if (r.alive) timeline(local);
}

// ---------------- playback ----------------

void Tweens::Goto(TweenRecord& r, float position) {
    // The position runs on across loops: with a duration of 2, 5 s is loop 2 at 1 s.
    int loop = 0;
    float local = r.duration;
    if (r.duration > 0.f) {
        loop = safe::ToInt<int>(std::floor(position / r.duration));
        local = position - float(loop) * r.duration;
        // Exactly on a loop boundary the loop just finished shows its end; the next one starts after it.
        if ((r.loops >= 0 && loop >= r.loops) || (loop > 0 && local <= 0.f)) {
            // With 3 loops of 2 s, position 4 becomes loop 1 at 2 s instead of loop 2 at 0, and
            // position 6 becomes loop 2 at 2 s.
            loop = r.loops >= 0 ? std::min(loop, r.loops) - 1 : loop - 1;
            local = r.duration;
        }
    } else if (r.loops > 0) {
        // Without a duration it goes straight to the last loop, so a yoyo with 2 loops ends on its
        // start value.
        loop = r.loops - 1;
    }
    bool backward = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    if (r.isSequence) {
        GotoSequence(r, loop, backward ? r.duration - local : local);
        return;
    }
    float fraction = r.duration > 0.f ? local / r.duration : 1.f;
    // Mirrored before easing, so the way back retraces the way out along the same curve.
    if (backward) fraction = 1.f - fraction;
    // Complete comes here without testing the target, so it has to be tested again.
    if (r.apply && (!r.target.IsSet() || r.target.Alive())) r.apply(EaseValue(r.ease, fraction));
}

// Advances one top-level record by a frame. A paused one holds its delay as well as its position.
void Tweens::Step(TweenRecord& r, float dt) {
    if (!r.alive || r.paused) return;
    if (r.target.IsSet() && !r.target.Alive()) {
        r.alive = false;   // its object is gone: no callbacks
        return;
    }
    if (!r.delayTaken) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0.f) return;
        // The time left over goes into the tween: 0.01 s of delay and a 0.016 s frame leave 0.006
        // s to play.
        dt = -r.delayLeft;
        r.delayTaken = true;
    }
    if (!r.started) {
        r.started = true;
        if (r.isSequence) {
            // GotoSequence relies on time order; the stable sort keeps items with equal times in
            // the order they were added.
            std::stable_sort(r.items.begin(), r.items.end(), [](auto& a, auto& b) { return a.at < b.at; });
            r.duration = SequenceLength(r);
        } else if (r.capture) {
            r.capture(r.relative);
        }
    }
    r.position += dt;
    bool done = r.loops >= 0 && r.position >= r.duration * float(r.loops);
    // Cuts off the overshoot so the last step lands exactly on the end.
    if (done) r.position = r.duration * float(r.loops);
    Goto(r, r.position);
    if (!r.alive) return;   // a sequence callback killed it
    Call(r.onUpdate);
    // If onUpdate killed the tween, onComplete does not run.
    if (done && r.alive) {
        // Cleared before the callback, so the handle no longer resolves inside it and a kill from
        // there cannot complete the tween twice.
        r.alive = false;
        r.completed = true;
        Call(r.onComplete);
    }
}

void Tweens::Complete(TweenRecord& r) {
    if (!r.alive) return;
    // A tween completed before its start still needs its capture, since a relative end is worked
    // out from the value read here. Any remaining delay is skipped.
    if (!r.started) {
        r.started = r.delayTaken = true;
        if (r.isSequence) {
            std::stable_sort(r.items.begin(), r.items.end(), [](auto& a, auto& b) { return a.at < b.at; });
            r.duration = SequenceLength(r);
        } else if (r.capture) {
            r.capture(r.relative);
        }
    }
    if (r.loops >= 0) {
        r.position = r.duration * float(r.loops);
        Goto(r, r.position);
    } else {
        // Forever: the end of the loop it is in (the start again for a yoyo on its way back).
        int loop = r.duration > 0.f ? safe::ToInt<int>(std::floor(r.position / r.duration)) : 0;
        // With a duration of 2 and position 3, a yoyo is in loop 1 on its way back, so it stops on
        // the start value at position 4.
        bool backward = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
        r.position = float(loop) * r.duration + r.duration;
        if (r.isSequence) GotoSequence(r, loop, backward ? 0.f : r.duration);
        else if (r.apply && (!r.target.IsSet() || r.target.Alive())) r.apply(backward ? 0.f : 1.f);
    }
    if (!r.alive) return;
    r.alive = false;
    r.completed = true;
    Call(r.onComplete);
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
    if (!target.IsSet()) return 0;
    int count = 0;
    // Works on a copy because an onComplete may make tweens and so grow active_. A sequence is
    // matched by its own target, not by those of its children, which have left the list.
    auto list = active_;
    for (uint32_t index : list) {
        TweenRecord& r = *records_[index];
        if (!r.alive || r.nested || !r.target.MatchedBy(target)) continue;
        ++count;
        if (complete) Complete(r);
        else r.alive = false;
    }
    return count;
}

void Tweens::KillAll(bool complete) {
    // Tweens made by the completion callbacks are not in the copy and survive.
    auto list = active_;
    for (uint32_t index : list) {
        TweenRecord& r = *records_[index];
        if (!r.alive || r.nested) continue;
        if (complete) Complete(r);
        else r.alive = false;
    }
}

// Tweens that are paused or waiting out their delay count as well.
bool Tweens::IsTweening(const TweenTarget& target) const {
    for (uint32_t index : active_) {
        const TweenRecord& r = *records_[index];
        if (r.alive && !r.nested && r.target.MatchedBy(target)) return true;
    }
    return false;
}

// Dead records stay in active_ until the sweep in Run, hence the test on alive.
int Tweens::ActiveCount() const {
    int n = 0;
    for (uint32_t index : active_)
        if (records_[index]->alive && !records_[index]->nested) ++n;
    return n;
}

void Tweens::Release(uint32_t index) {
    TweenRecord& r = *records_[index];
    // Taken out before the reset, which would drop the list of children still to be released.
    auto items = std::move(r.items);
    uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.generation = generation;
    free_.push_back(index);
    // Compares generations instead of using Find, which would pass over children that are already
    // dead and leave their slots taken.
    for (auto& item : items)
        if (item.child.index && item.child.index < records_.size() &&
            records_[item.child.index]->generation == item.child.generation)
            Release(item.child.index);
}

void Tweens::Run(Phase phase) {
    if (phase != Phase::Tween) return;
    const Time& time = world_.time();
    // The list as it was: tweens started while these step wait for the next frame.
    std::vector<uint32_t>& list = stepping_;
    list.assign(active_.begin(), active_.end());
    for (uint32_t index : list) {
        TweenRecord& r = *records_[index];
        // Tested here because a callback from an earlier step may have killed this tween or put it
        // into a sequence.
        if (r.alive && !r.nested) Step(r, r.unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Dead ones leave now; their handles stop resolving.
    std::vector<uint32_t>& keep = list;
    // The stepping is over, so its buffer gathers the survivors; the swap leaves the old active_
    // buffer for the next frame.
    keep.clear();
    // Walks active_ itself, not the copy, so tweens made during the stepping are kept.
    for (uint32_t index : active_) {
        if (records_[index]->alive) keep.push_back(index);
        else Release(index);
    }
    active_.swap(keep);
}

} // namespace eng
