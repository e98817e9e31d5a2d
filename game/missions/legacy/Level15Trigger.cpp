/*
 * A player entering asks LegacySceneFlow for the scene after the current one; other colliders are
 * ignored.
 */
#include "game/missions/legacy/Level15Trigger.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Level15Trigger::Register(eng::TypeRegistry& registry) { registry.Add<Level15Trigger>("Level15Trigger"); }

void Level15Trigger::OnTriggerEnter(eng::Collider& other) {
    if (LegacySceneFlow::IsPlayer(other)) LegacySceneFlow::LoadNext(*this, warned);
}
