/*
 * Resolves obj to its MovementSombrero at start and keeps that reference. A player entering later
 * only sets the lift off; the passenger was fixed beforehand.
 */
#include "game/missions/legacy/teleporterBossMotocierra.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/legacy/LegacySceneFlow.h"
#include "game/player/legacy/MovementSombrero.h"

void teleporterBossMotocierra::Register(eng::TypeRegistry& registry) {
    registry.Add<teleporterBossMotocierra>("teleporterBossMotocierra")
        .Field("obj", &teleporterBossMotocierra::obj)
        .Field("hector", &teleporterBossMotocierra::hector)
        .Field("sonidotp", &teleporterBossMotocierra::sonidotp);
}

void teleporterBossMotocierra::OnStart() {
    // A hector set in the scene survives only when obj is empty; otherwise the lookup replaces it.
    if (auto* hero = obj.Get()) hector = hero->GetComponent<MovementSombrero>();
    if (!hector) eng::Log::Warning("teleporterBossMotocierra on ", gameObject().Path(), ": obj carries no MovementSombrero");
}

void teleporterBossMotocierra::OnTriggerEnter(eng::Collider& other) {
    if (!LegacySceneFlow::IsPlayer(other)) return;
    LegacySceneFlow::Play(sonidotp);
    // The sound has already played here, so with no hero the lift is heard but nobody moves.
    if (auto* hero = hector.Get()) LegacySceneFlow::MoveTo(hero->gameObject(), kDestination);
}
