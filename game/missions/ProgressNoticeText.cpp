/*
 * Slides the banner between basePos and a point MoveDistance above it. Before a new slide, the
 * running ones are finished and the banner is placed at the new slide's start, so slides do not
 * fight over the position. ShowNotice sets IsShowing and HideNotice clears it, while ChangeMission
 * leaves it alone. Delayed steps hold a Ref to the banner and check it, since the banner may be
 * gone by then.
 */
#include "game/missions/ProgressNoticeText.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
}

void ProgressNoticeText::Register(eng::TypeRegistry& registry) {
    using P = ProgressNoticeText;
    registry.Add<P>("ProgressNoticeText")
        .Field("NoticeText", &P::NoticeText)
        .Field("MoveDistance", &P::MoveDistance)
        .Field("basePos", &P::basePos)
        .Field("IsShowing", &P::IsShowing)
        .Method("ShowNotice", &P::ShowNotice)
        .Method("ChangeProgress", &P::ChangeProgress)
        .Method("HideNotice", &P::HideNotice);
}

void ProgressNoticeText::OnCreate() {
    if (eng::RectTransform* r = eng::RectTransform::Of(gameObject())) {
        rect = eng::Ref<eng::RectTransform>(r);
        // Read before any slide moves the banner, because every later position is measured from
        // it.
        basePos = r->anchoredPosition;
    }
    gameObject().SetActive(false);
}

void ProgressNoticeText::ShowNotice(std::string message) {
    // The message of a call made while showing is dropped too; ChangeProgress is the way to
    // replace the text then.
    if (IsShowing) return;
    IsShowing = true;
    SetText(message);
    FinishSlides();
    Place(basePos + eng::vec2(0.f, MoveDistance));
    gameObject().SetActive(true);
    noticeSequence = Slide(basePos, true);
}

void ProgressNoticeText::ChangeProgress(std::string message) {
    SetText(message);
    gameObject().SetActive(true);
}

void ProgressNoticeText::ChangeMission(std::string message, float delayTime) {
    eng::Ref<ProgressNoticeText> self = Self<ProgressNoticeText>();
    After(delayTime, [self, message] {
        ProgressNoticeText* banner = self.Get();
        if (!banner) return;
        banner->FinishSlides();
        banner->Place(banner->basePos);
        banner->gameObject().SetActive(true);
        // The old text rides out first. OnComplete then swaps in the new message while the banner
        // is above its place and slides it back down.
        banner->noticeSequence = banner->Slide(banner->basePos + eng::vec2(0.f, banner->MoveDistance), false).OnComplete([self, message] {
            ProgressNoticeText* b = self.Get();
            if (!b) return;
            b->SetText(message);
            b->FinishSlides();
            b->Place(b->basePos + eng::vec2(0.f, b->MoveDistance));
            b->gameObject().SetActive(true);
            b->noticeSequence = b->Slide(b->basePos, true);
        });
    });
}

void ProgressNoticeText::HideNotice(float delay) {
    if (!gameObject().ActiveInHierarchy()) return;
    eng::Ref<ProgressNoticeText> self = Self<ProgressNoticeText>();
    After(delay, [self] {
        ProgressNoticeText* banner = self.Get();
        if (!banner) return;
        // Cleared as the slide out begins, not when it ends, so a ShowNotice during those 0.3 s is
        // accepted and finishes the slide itself.
        banner->IsShowing = false;
        banner->FinishSlides();
        banner->Place(banner->basePos);
        banner->gameObject().SetActive(true);
        // Out of view but active: a later ChangeProgress rewrites a banner nobody sees.
        banner->noticeSequence = banner->Slide(banner->basePos + eng::vec2(0.f, banner->MoveDistance), false);
    });
}

void ProgressNoticeText::SetText(const std::string& message) {
    if (eng::Text* t = NoticeText.Get()) t->text = message;
}

// Killing with true completes a slide, so its OnComplete still runs. The loop stops at the first
// round that finds nothing to kill, and after 4 rounds at the latest, so slides that keep starting
// one another cannot hold it forever.
void ProgressNoticeText::FinishSlides() {
    eng::RectTransform* r = rect.Get();
    if (!r) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    noticeSequence.Kill(true);
    // A slide finished here may start the next one (a mission change); that one ends too.
    for (int i = 0; i < 4 && tweens.Kill(eng::TweenTarget(*r), true) > 0; ++i) {}
}

void ProgressNoticeText::Place(eng::vec2 position) {
    if (eng::RectTransform* r = rect.Get()) r->anchoredPosition = position;
}

eng::Tween ProgressNoticeText::Slide(eng::vec2 to, bool entering) {
    eng::RectTransform* r = rect.Get();
    if (!r) return {};
    // OutBack runs a little past the resting place and settles back; InBack dips the other way
    // before it leaves.
    return world().GetModule<eng::Tweens>().AnchorPos(*r, to, kSlideSeconds)
        .SetEase(entering ? eng::Ease::OutBack : eng::Ease::InBack)
        .SetUnscaled();
}

void ProgressNoticeText::After(float unscaledDelay, std::function<void()> action) {
    // With no delay the action runs inside the call, so ChangeMission with 0 has already started
    // its slide when it returns.
    if (unscaledDelay <= 0.f) {
        action();
        return;
    }
    // A tween rather than a routine: the banner's object may be inactive while it waits.
    world().GetModule<eng::Tweens>().NewSequence().AppendInterval(unscaledDelay).AppendCallback(std::move(action))
        .SetUnscaled().SetTarget(*this);
}
