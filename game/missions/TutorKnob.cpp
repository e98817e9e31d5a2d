/*
 * Drives one anchored coordinate of its own rect through an endless push and pause. OnEnable
 * records the resting position and builds the sequence from it; OnDisable stops the sequence and
 * puts that position back, so the next enable measures from the same spot.
 */
#include "game/missions/TutorKnob.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void TutorKnob::Register(eng::TypeRegistry& registry) {
    registry.Add<TutorKnob>("TutorKnob")
        .Field("MoveHorizontal", &TutorKnob::MoveHorizontal)
        .Field("MoveToLeft", &TutorKnob::MoveToLeft)
        .Field("delay", &TutorKnob::delay)
        .Field("timelast", &TutorKnob::timelast);
}

void TutorKnob::OnEnable() {
    eng::RectTransform* own = eng::RectTransform::Of(gameObject());
    image = GetComponent<eng::Image>();
    if (!own) return;
    rect = own->Self<eng::RectTransform>();
    startPosition = own->anchoredPosition;

    const eng::vec2 start = startPosition;
    const bool horizontal = MoveHorizontal;
    // A vertical push runs from start.y - 60 to start.y + 120; a horizontal one starts at start.x
    // and covers 120.
    const float from = horizontal ? start.x : start.y - kDrop;
    const float to = horizontal ? start.x + (MoveToLeft ? kReach : -kReach) : start.y + kReach;
    eng::Ref<eng::RectTransform> knob = rect;
    auto& tweens = world().GetModule<eng::Tweens>();
    eng::Tween push = tweens.Value(from, to, timelast, [knob, horizontal](float value) {
        if (eng::RectTransform* r = knob.Get()) (horizontal ? r->anchoredPosition.x : r->anchoredPosition.y) = value;
    }).SetEase(eng::Ease::OutCubic);
    sequence = tweens.NewSequence().Append(push).AppendInterval(delay).SetLoops(-1, eng::LoopType::Restart).SetUnscaled().SetTarget(*this);
}

void TutorKnob::OnDisable() {
    // The sequence is killed before the position is restored, so no later step can move the knob
    // off the spot the next OnEnable reads.
    sequence.Kill();
    sequence = {};
    if (eng::RectTransform* own = rect.Get()) own->anchoredPosition = startPosition;
}
