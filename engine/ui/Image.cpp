/*
 * Keeps the fill fraction within 0..1 and resizes the rectangle to its sprite, leaving it alone
 * when either is missing.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

void Image::SetNativeSize() {
    auto s = GetSprite();
    RectTransform* r = Rect();
    if (!s || !r) return;
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, s->size.x);
    r->SetSizeWithCurrentAnchors(RectAxis::Vertical, s->size.y);
}

} // namespace eng
