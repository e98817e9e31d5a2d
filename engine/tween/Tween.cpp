/*
 * Implements the tween handle as a thin front to records held by the Tweens module of the current
 * world. Each call looks the record up again, so a handle whose record or world is gone does
 * nothing, or reads as 0 or false. Setters return the handle for chaining, and the sequence calls
 * work out a start time and pass the child tween to the module.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/Tweens.h"

namespace eng {

Tweens* Tween::Owner() {
    World* w = World::Current();
    return w ? w->FindModule<Tweens>() : nullptr;
}

TweenRecord* Tween::Resolve(const Tween& handle) {
    Tweens* m = Owner();
    return m ? m->Find(handle) : nullptr;
}

namespace {
// Options only make sense before the tween starts playing; later changes would jump its value.
bool Editable(TweenRecord* r, const char* what) {
    if (!r) return false;
    if (r->started) {
        Log::Warning("Tween: ", what, " ignored on a tween that already started");
        return false;
    }
    return true;
}
} // namespace

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Resolve(*this)) r->ease = ease;
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    // Both fields are set, so the remaining delay starts from the full new value; a negative delay
    // counts as 0.
    if (TweenRecord* r = Resolve(*this); Editable(r, "SetDelay")) r->delay = r->delayLeft = std::max(0.f, seconds);
    return *this;
}
Tween Tween::SetLoops(int count, LoopType type) const {
    if (TweenRecord* r = Resolve(*this); Editable(r, "SetLoops")) {
        // Any negative count is stored as -1, and 0 becomes 1. A nested tween may not keep -1, so
        // it falls back to a single pass.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        if (r->nested && r->loops < 0) r->loops = 1;
        r->loopType = type;
    }
    return *this;
}
Tween Tween::SetRelative(bool relative) const {
    if (TweenRecord* r = Resolve(*this); Editable(r, "SetRelative")) r->relative = relative;
    return *this;
}
Tween Tween::SetUnscaled(bool unscaled) const {
    if (TweenRecord* r = Resolve(*this)) r->unscaled = unscaled;
    return *this;
}
Tween Tween::SetTarget(TweenTarget target) const {
    if (TweenRecord* r = Resolve(*this)) r->target = target;
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve(*this)) r->onUpdate = std::move(callback);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve(*this)) r->onComplete = std::move(callback);
    return *this;
}
Tween Tween::SetPaused(bool paused) const {
    if (TweenRecord* r = Resolve(*this)) r->paused = paused;
    return *this;
}

namespace {
// A null record passes through without a message, so a stale handle stays silent and only a tween
// of the wrong kind is logged.
TweenRecord* SequenceOf(TweenRecord* r, const char* what) {
    if (r && !r->isSequence) {
        Log::Error("Tween: ", what, " needs a sequence");
        return nullptr;
    }
    return r;
}
} // namespace

Tween Tween::Append(Tween tween) const {
    if (TweenRecord* r = SequenceOf(Resolve(*this), "Append")) {
        // Owner() needs no null test here, as a record can only be found through it. The length is
        // taken before the adoption, so in a sequence 2 s long the new tween starts at 2, and
        // lastAppendAt lets a following Join start there too.
        float at = Owner()->SequenceLength(*r);
        r->lastAppendAt = at;
        Owner()->Adopt(*r, tween, at);
    }
    return *this;
}
Tween Tween::Join(Tween tween) const {
    if (TweenRecord* r = SequenceOf(Resolve(*this), "Join")) Owner()->Adopt(*r, tween, r->lastAppendAt);
    return *this;
}
Tween Tween::Insert(float at, Tween tween) const {
    if (TweenRecord* r = SequenceOf(Resolve(*this), "Insert")) Owner()->Adopt(*r, tween, at);
    return *this;
}
Tween Tween::AppendInterval(float seconds) const {
    // An interval is no item but an end mark: 0.5 s after a length of 2 stores 2.5.
    if (TweenRecord* r = SequenceOf(Resolve(*this), "AppendInterval"))
        r->intervalEnd = Owner()->SequenceLength(*r) + std::max(0.f, seconds);
    return *this;
}
Tween Tween::AppendCallback(std::function<void()> callback) const {
    if (TweenRecord* r = SequenceOf(Resolve(*this), "AppendCallback"))
        r->items.push_back({Owner()->SequenceLength(*r), Tween{}, std::move(callback)});
    return *this;
}
Tween Tween::InsertCallback(float at, std::function<void()> callback) const {
    if (TweenRecord* r = SequenceOf(Resolve(*this), "InsertCallback"))
        r->items.push_back({std::max(0.f, at), Tween{}, std::move(callback)});
    return *this;
}

void Tween::Kill(bool complete) const {
    TweenRecord* r = Resolve(*this);
    if (!r) return;
    if (r->nested) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    // Without completion the record is just marked as no longer alive here, not removed.
    if (complete) Owner()->Complete(*r);
    else r->alive = false;
}

bool Tween::IsActive() const {
    TweenRecord* r = Resolve(*this);
    return r && !r->completed;
}

float Tween::Elapsed() const {
    TweenRecord* r = Resolve(*this);
    return r ? r->position : 0.f;
}

float Tween::Duration() const {
    TweenRecord* r = Resolve(*this);
    if (!r) return 0.f;
    // Before the start a sequence's length is worked out from its present contents on each call;
    // afterwards the stored duration is used.
    return r->isSequence && !r->started ? Owner()->SequenceLength(*r) : r->duration;
}

} // namespace eng
