/*
 * Tests a screen point against the mask's rectangle; without a rectangle every point counts as
 * inside.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectMask::Contains(vec2 screenPoint) const {
    RectTransform* r = RectTransform::Of(gameObject());
    return !r || r->ContainsScreenPoint(screenPoint);
}

} // namespace eng
