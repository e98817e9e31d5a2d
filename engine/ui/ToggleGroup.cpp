/*
 * Finds its toggles by searching the world for those that refer to it, so there is no member list
 * to maintain.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (auto& t : world().FindObjectsOfType<Toggle>(true))
        if (t.Get() != &toggle && t->group.Get() == this) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& t : world().FindObjectsOfType<Toggle>(true))
        if (t->group.Get() == this && t->IsOn()) return true;
    return false;
}

} // namespace eng
