/*
 * Registers an arena variant's start places and medkit list as fields of the scene.
 */
#include "game/arena/PVPLevel.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/props/MedikitController.h"

void PVPLevel::Register(eng::TypeRegistry& registry) {
    registry.Add<PVPLevel>("PVPLevel").Field("SpawnPoints", &PVPLevel::SpawnPoints).Field("MedikitList", &PVPLevel::MedikitList);
}
