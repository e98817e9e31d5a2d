/*
 * Walks from an object up through its ancestors and combines the enabled groups met on the way.
 * Alpha is a product over the whole walk, while each of the two flags stops at the first group
 * that says no. Disabled groups neither contribute nor end the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Visits the enabled groups from the object upwards until one ignores its parents; f returns false to stop.
template <class F> void ForEachGroup(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = detail::ParentObjectOf(o->transform())) {
        bool stop = false;
        for (auto& g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!f(*g)) return;
            // Acted on only after the loop, so other groups on the same object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= math::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

} // namespace eng
