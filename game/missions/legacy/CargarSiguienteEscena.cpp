/*
 * Loads the scene after the current one when the player enters the trigger; the choice of scene is
 * left to LegacySceneFlow::LoadNext.
 */
#include "game/missions/legacy/CargarSiguienteEscena.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void CargarSiguienteEscena::Register(eng::TypeRegistry& registry) { registry.Add<CargarSiguienteEscena>("CargarSiguienteEscena"); }

void CargarSiguienteEscena::OnTriggerEnter(eng::Collider& other) {
    if (LegacySceneFlow::IsPlayer(other)) LegacySceneFlow::LoadNext(*this, warned);
}
