/*
 * Walks an object tree depth first and applies size fitters and layout groups on the way back up,
 * skipping inactive subtrees. A full rebuild starts only from canvases whose parent object has no
 * rectangle, so one directly under another rectangle is not started separately.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
void Rebuild(GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    // Children first: a nested list must know its size before its parent places it.
    for (Transform* child : o.transform().Children()) Rebuild(child->gameObject());
    // Fitters run before groups, so children are placed inside the already fitted rectangle.
    o.ForEachComponent<ContentSizeFitter>([](ContentSizeFitter& fitter) { fitter.Apply(); });
    o.ForEachComponent<LayoutGroup>([](LayoutGroup& group) {
        if (group.Enabled()) group.Rebuild();
    });
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.gameObject()); }

void LayoutRebuilder::RebuildAll(World& world) {
    world.ForEachObjectOfType<Canvas>([](Canvas& canvas) {
        RectTransform* r = RectTransform::Of(canvas.gameObject());
        if (r && !r->ParentRect()) Rebuild(canvas.gameObject());
    });
}

} // namespace eng
