#include "game/services/HiddenBanner.h"

#include "engine/core/World.h"

namespace game {

void HiddenBanner::OnEnable() {
    if (eng::GameObject* o = bg.Get()) o->SetActive(false);
}

} // namespace game
