/*
 * Works out a canvas's scale and gives its object a RectTransform if it has none.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace eng {

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f)
        return scaleFactor > 0.f ? scaleFactor : 1.f;
    vec2 screen = world().GetModule<UiModule>().ScreenSize();
    float match = math::Clamp01(matchWidthOrHeight);
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: width 2, height 0.5 and match 0.5 give
    // exp2(1 + (-1 - 1) * 0.5) = 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::OnCreate() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

} // namespace eng
