/*
 * Exposes idScene and LoadLevels by name; a press loads whatever idScene holds, 0 if never set.
 */
#include "game/missions/legacy/Levels.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Levels::Register(eng::TypeRegistry& registry) {
    registry.Add<Levels>("Levels").Field("idScene", &Levels::idScene).Method("LoadLevels", &Levels::LoadLevels);
}

void Levels::LoadLevels() { LegacySceneFlow::Load(*this, idScene, warned); }
