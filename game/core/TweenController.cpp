/*
 * Animates interface objects in and out for the whole game through one instance that survives
 * scene loads. A call usually ends the tweens of its target, sets a start state and begins a new
 * tween in unscaled time, so panels still move while the game is paused. Scale and fade toggles
 * also switch the object's active state, hiding it only once the tween completes. Hides under way
 * are remembered in scalingObject for scaling and in the fadingOut list for fading.
 */
#include "game/core/TweenController.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

eng::Ref<TweenController> TweenController::Instance;

void TweenController::OnCreate() {
    if (Instance) {
        world().Destroy(Object());   // a later copy does nothing else
        return;
    }
    Instance = Self<TweenController>();
    world().DontDestroyOnLoad(Object());
}

// An object without a RectTransform is left alone.
void TweenController::ScaleToggle(eng::ObjectRef obj, bool show, float duration, float delay) {
    eng::GameObject* o = obj.Get();
    eng::RectTransform* rect = o ? eng::RectTransform::Of(*o) : nullptr;
    if (!rect) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    if (scalingObject == obj) {
        // A hide still running ignores a second hide, but a show wins: a Resume then Pause within
        // 0.3 s leaves the panel up, as the player expects.
        if (!show) return;
        // Frees the slot, so that a hide following this show is not taken for a repeat and
        // ignored.
        scalingObject.Reset();
    }
    tweens.Kill(eng::TweenTarget(*rect));
    eng::Transform& t = o->transform();
    if (show) {
        // Activated at scale 0 in the same call, so the panel does not flash at its old size
        // during the delay.
        o->SetActive(true);
        t.SetLocalScale(eng::vec3(0.f));
        tweens.Scale(t, 1.f, duration).SetEase(eng::Ease::OutBack).SetDelay(delay).SetUnscaled();
        return;
    }
    // Marks the hide as running; a second Resume 0.1 s later finds the object here and returns
    // early.
    scalingObject = obj;
    t.SetLocalScale(eng::vec3(1.f));
    eng::Ref<TweenController> self = Self<TweenController>();
    // The callback may run after either object has gone, so it captures references and tests both.
    tweens.Scale(t, 0.f, duration).SetEase(eng::Ease::InBack).SetDelay(delay).SetUnscaled().OnComplete([self, obj] {
        if (eng::GameObject* target = obj.Get()) target->SetActive(false);
        // One slot for the whole game: this clears it even when another hide took it meanwhile.
        if (TweenController* c = self.Get()) c->scalingObject.Reset();
    });
}

void TweenController::FadeToggle(eng::ObjectRef obj, bool show, float duration) {
    eng::GameObject* o = obj.Get();
    if (!o) return;
    eng::Ref<eng::CanvasGroup> group = o->GetComponent<eng::CanvasGroup>();
    // Fading works through a CanvasGroup, so one is added the first time an object lacks it.
    if (!group) group = o->AddComponent<eng::CanvasGroup>();
    auto& tweens = world().GetModule<eng::Tweens>();
    tweens.Kill(eng::TweenTarget(*group));
    // A show clears the mark of a hide it interrupts, and a hide sets it until its tween
    // completes.
    SetFadingOut(obj, !show);
    if (show) {
        o->SetActive(true);
        group->alpha = 0.f;
        group->blocksRaycasts = true;
        tweens.Fade(*group, 1.f, duration).SetEase(eng::Ease::OutQuad).SetUnscaled();
        return;
    }
    // A hide starts from full opacity even if it interrupts a fade-in halfway.
    group->alpha = 1.f;
    group->blocksRaycasts = false;   // touches pass at once, while the panel is still visible
    eng::Ref<TweenController> self = Self<TweenController>();
    tweens.Fade(*group, 0.f, duration).SetEase(eng::Ease::InQuad).SetUnscaled().OnComplete([self, obj] {
        if (eng::GameObject* target = obj.Get()) target->SetActive(false);
        if (TweenController* c = self.Get()) c->SetFadingOut(obj, false);
    });
}

// An empty reference is not fading, whatever the list holds.
bool TweenController::IsFadingOut(eng::ObjectRef obj) const {
    return obj && std::find(fadingOut.begin(), fadingOut.end(), obj) != fadingOut.end();
}

// Erasing before adding keeps at most one entry per object and also clears out references that
// have become empty.
void TweenController::SetFadingOut(eng::ObjectRef obj, bool fading) {
    std::erase_if(fadingOut, [&](const eng::ObjectRef& o) { return !o || o == obj; });
    if (fading) fadingOut.push_back(obj);
}

// The current position is the goal, and the offset only sets the start. With the rect at (0, 100)
// and dx -500, it jumps to (-500, 100) and slides back to (0, 100).
void TweenController::MoveIn(eng::Ref<eng::RectTransform> rect, float dx, float dy, float duration, float delay) {
    eng::RectTransform* r = rect.Get();
    if (!r) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    tweens.Kill(eng::TweenTarget(*r));
    const eng::vec2 end = r->anchoredPosition;   // where an interrupted slide got to
    r->anchoredPosition = end + eng::vec2(dx, dy);
    tweens.AnchorPos(*r, end, duration).SetEase(eng::Ease::OutBack).SetDelay(delay).SetUnscaled();
}

// Moves relative to where the rect is now and leaves it there, still active: (0, 100) with dy 300
// ends at (0, 400).
void TweenController::MoveOut(eng::Ref<eng::RectTransform> rect, float dx, float dy, float duration) {
    eng::RectTransform* r = rect.Get();
    if (!r) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    tweens.Kill(eng::TweenTarget(*r));
    tweens.AnchorPos(*r, r->anchoredPosition + eng::vec2(dx, dy), duration).SetEase(eng::Ease::InBack).SetUnscaled();
}

// The direction wrappers only choose axis and sign: up and right are positive, and distance is
// expected to be positive.
void TweenController::MoveInFromTop(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay) {
    MoveIn(rect, 0.f, distance, duration, delay);
}
void TweenController::MoveInFromBottom(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay) {
    MoveIn(rect, 0.f, -distance, duration, delay);
}
void TweenController::MoveInFromLeft(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay) {
    MoveIn(rect, -distance, 0.f, duration, delay);
}
void TweenController::MoveInFromRight(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay) {
    MoveIn(rect, distance, 0.f, duration, delay);
}
// For the way out the sign names the side it leaves by, so top is again positive.
void TweenController::MoveOutToTop(eng::Ref<eng::RectTransform> rect, float distance, float duration) {
    MoveOut(rect, 0.f, distance, duration);
}
void TweenController::MoveOutToBottom(eng::Ref<eng::RectTransform> rect, float distance, float duration) {
    MoveOut(rect, 0.f, -distance, duration);
}
void TweenController::MoveOutToLeft(eng::Ref<eng::RectTransform> rect, float distance, float duration) {
    MoveOut(rect, -distance, 0.f, duration);
}
void TweenController::MoveOutToRight(eng::Ref<eng::RectTransform> rect, float distance, float duration) {
    MoveOut(rect, distance, 0.f, duration);
}

// Unlike ScaleToggle, this does not activate the object or touch scalingObject, so the caller must
// have it active already.
void TweenController::ScaleIn(eng::Ref<eng::RectTransform> rect, float duration) {
    eng::RectTransform* r = rect.Get();
    if (!r) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    tweens.Kill(eng::TweenTarget(*r));
    r->transform().SetLocalScale(eng::vec3(0.f));
    tweens.Scale(r->transform(), 1.f, duration).SetEase(eng::Ease::OutBack).SetUnscaled();
}

// The object stays active at scale 0 afterwards; ScaleToggle is the one that also deactivates it.
void TweenController::ScaleOut(eng::Ref<eng::RectTransform> rect, float duration) {
    eng::RectTransform* r = rect.Get();
    if (!r) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    tweens.Kill(eng::TweenTarget(*r));
    r->transform().SetLocalScale(eng::vec3(1.f));
    tweens.Scale(r->transform(), 0.f, duration).SetEase(eng::Ease::InBack).SetUnscaled();
}

void TweenController::Register(eng::TypeRegistry& registry) {
    registry.Add<TweenController>("TweenController").Field("scalingObject", &TweenController::scalingObject);
}
