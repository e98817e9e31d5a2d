/*
 * Switches off the bg object each time this component is enabled; an unset or destroyed reference
 * is ignored.
 */
#include "game/services/HiddenBanner.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void HiddenBanner::OnEnable() {
    if (eng::GameObject* o = bg.Get()) o->SetActive(false);
}

void HiddenBanner::Register(eng::TypeRegistry& registry) {
    registry.Add<HiddenBanner>("HiddenBanner").Field("bg", &HiddenBanner::bg);
}

} // namespace game
