#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
class RectTransform;
}

// The one place every screen opens and closes its panels: scale, fade and slide, all on unscaled time
// so that they run while the game is paused. Every operation first kills the target's running tweens
// without completing them.
class TweenController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<TweenController> Instance;

    // The one object being scaled out by ScaleToggle; a single slot for the whole game.
    eng::ObjectRef scalingObject;

    void ScaleToggle(eng::ObjectRef obj, bool show, float duration, float delay);
    void FadeToggle(eng::ObjectRef obj, bool show, float duration);
    // A FadeToggle hide of obj is running: the panel still shows but counts as closed.
    [[nodiscard]] bool IsFadingOut(eng::ObjectRef obj) const;

    // slides (distances in canvas units, seconds)
    void MoveInFromTop(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay);
    void MoveInFromBottom(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay);
    void MoveInFromLeft(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay);
    void MoveInFromRight(eng::Ref<eng::RectTransform> rect, float distance, float duration, float delay);
    void MoveOutToTop(eng::Ref<eng::RectTransform> rect, float distance, float duration);
    void MoveOutToBottom(eng::Ref<eng::RectTransform> rect, float distance, float duration);
    void MoveOutToLeft(eng::Ref<eng::RectTransform> rect, float distance, float duration);
    void MoveOutToRight(eng::Ref<eng::RectTransform> rect, float distance, float duration);
    void ScaleIn(eng::Ref<eng::RectTransform> rect, float duration);
    void ScaleOut(eng::Ref<eng::RectTransform> rect, float duration);

private:
    void OnCreate() override;
    void SetFadingOut(eng::ObjectRef obj, bool fading);

    std::vector<eng::ObjectRef> fadingOut;
    void MoveIn(eng::Ref<eng::RectTransform> rect, float dx, float dy, float duration, float delay);
    void MoveOut(eng::Ref<eng::RectTransform> rect, float dx, float dy, float duration);
};
