/*
 * Derives what is drawn from the graphic's own colour and state plus the canvas groups and
 * rectangle found through its object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

RectTransform* Graphic::Rect() const { return RectTransform::Of(gameObject()); }

bool Graphic::IsDrawn() const { return IsActiveAndEnabled() && Rect() != nullptr; }

} // namespace eng
