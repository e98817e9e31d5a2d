#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class RectTransform;
class Text;
class TypeRegistry;
} // namespace eng

// The objective banner at the top of a level: slides down with the objective and its progress, is
// rewritten as progress comes, slides away at the end. Every slide runs on unscaled time, so the banner
// moves while the game stands still.
class ProgressNoticeText final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Text> NoticeText;
    float MoveDistance = 300.f;                 // canvas units above its place where it enters and leaves

    // state
    eng::Tween noticeSequence;                  // the running slide
    eng::Ref<eng::RectTransform> rect;
    eng::vec2 basePos{0.f};                     // its resting place, taken when created
    bool IsShowing = false;

    void ShowNotice(std::string message);       // ignored while showing
    void ChangeProgress(std::string message);   // new text in place, no slide
    void ChangeMission(std::string message, float delayTime);
    void HideNotice(float delay);

private:
    void OnCreate() override;
    void SetText(const std::string& message);
    // Ends every running slide at its end value (and whatever a finishing slide starts in turn).
    void FinishSlides();
    void Place(eng::vec2 position);
    eng::Tween Slide(eng::vec2 to, bool entering);
    void After(float unscaledDelay, std::function<void()> action);
};
