/*
 * Sends whoever LegacySceneFlow accepts as the player to scene 19 on touching the trigger; other
 * colliders are ignored.
 */
#include "game/missions/legacy/Backroomstp.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Backroomstp::Register(eng::TypeRegistry& registry) { registry.Add<Backroomstp>("Backroomstp"); }

void Backroomstp::OnTriggerEnter(eng::Collider& other) {
    if (LegacySceneFlow::IsPlayer(other)) LegacySceneFlow::Load(*this, kBuildIndex, warned);
}
