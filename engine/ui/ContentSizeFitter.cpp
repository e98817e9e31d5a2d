/*
 * Writes the layout group's preferred size into the rectangle on each axis set to fit, and does
 * nothing when either component is missing or the fitter is disabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::Apply() {
    RectTransform* self = RectTransform::Of(gameObject());
    LayoutGroup* group = gameObject().GetComponent<LayoutGroup>().Get();
    if (!self || !group || !Enabled()) return;
    vec2 preferred = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred.y);
}

} // namespace eng
