/*
 * Tries to load LevelIndex when a player enters; after a refusal he stays here, and each new entry
 * tries again.
 */
#include "game/missions/legacy/TpLevel2.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void TpLevel2::Register(eng::TypeRegistry& registry) {
    registry.Add<TpLevel2>("TpLevel2").Field("LevelIndex", &TpLevel2::LevelIndex);
}

void TpLevel2::OnTriggerEnter(eng::Collider& other) {
    if (LegacySceneFlow::IsPlayer(other)) LegacySceneFlow::Load(*this, LevelIndex, warned);
}
