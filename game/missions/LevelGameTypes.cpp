/*
 * Adds two level components to the global type registry under their class names and exposes
 * DeathBorder's EndGameUI reference as a named field.
 */
#include "game/missions/LevelGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/DeathBorder.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/legacy/DestroyAfterSecons.h"

namespace game {

void RegisterLevelGameTypes() {
    auto& r = eng::TypeRegistry::Global();
    r.Add<DeathBorder>("DeathBorder").Field("EndGameUI", &DeathBorder::EndGameUI);
    r.Add<DestroyAfterSecons>("DestroyAfterSecons");
}

} // namespace game
