/*
 * Runs two endless yoyo tweens, on scale and on text colour, from the start until ResetText kills
 * them through the handles PlayLoop kept. A last tween then shrinks the object and deactivates it,
 * after which PlayLoop can bring it back.
 */
#include "game/missions/TextScaleLoop.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
const eng::Color kPulse{1.f, 0.92156863f, 0.015686275f, 1.f};
}

void TextScaleLoop::Register(eng::TypeRegistry& registry) {
    registry.Add<TextScaleLoop>("TextScaleLoop")
        .Field("TutorText", &TextScaleLoop::TutorText)
        .Method("PlayLoop", &TextScaleLoop::PlayLoop)
        .Method("ResetText", &TextScaleLoop::ResetText);
}

void TextScaleLoop::OnStart() { PlayLoop(); }

void TextScaleLoop::PlayLoop() {
    gameObject().SetActive(true);
    // A dismissed hint was left at scale 0, so full size is restored before the pulse to 1.1
    // begins.
    transform().SetLocalScale(eng::vec3(1.f));
    auto& tweens = world().GetModule<eng::Tweens>();
    scaleTween = tweens.Scale(transform(), 1.1f, kHalfBeat).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
    if (eng::Text* text = TutorText.Get())
        colorTween = tweens.ColorTo(*text, kPulse, kHalfBeat).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);
}

void TextScaleLoop::ResetText() {
    if (!gameObject().ActiveInHierarchy()) return;
    // The endless pulse has to end first, or it would go on writing the scale that the shrink
    // drives to 0.
    scaleTween.Kill();
    colorTween.Kill();
    eng::Ref<TextScaleLoop> self = Self<TextScaleLoop>();
    world().GetModule<eng::Tweens>().Scale(transform(), 0.f, kShrink).SetEase(eng::Ease::InBack).OnComplete([self] {
        TextScaleLoop* loop = self.Get();
        if (!loop) return;
        if (eng::Text* text = loop->TutorText.Get()) text->color = eng::Color::White();
        loop->gameObject().SetActive(false);
    });
}
