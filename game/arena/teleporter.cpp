/*
 * Sends a tagged entrant to Target and passes the news on: the sound plays, the body moves, then a
 * FakePlayer and the wave level are told. Without a Target nothing happens, not even the wave
 * change.
 */
#include "game/arena/teleporter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/arena/FakePlayer.h"
#include "game/missions/Level13Controller.h"

void teleporter::Register(eng::TypeRegistry& registry) {
    using T = teleporter;
    registry.Add<T>("teleporter")
        .Field("sonidoTp", &T::sonidoTp)
        .Field("Target", &T::Target)
        .Field("TargetWave", &T::TargetWave)
        .Field("Level13Controller", &T::Level13Controller);
}

void teleporter::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("Player") || !Target) return;
    if (sonidoTp) sonidoTp->Play();
    eng::GameObject& entrant = other.gameObject();
    const eng::vec3 to = Target->Position();
    // The agent tracks a position of its own, so it is warped along with the transform.
    if (auto agent = entrant.GetComponent<eng::NavMeshAgent>(); agent && agent->IsOnNavMesh()) agent->Warp(to);
    entrant.transform().SetPosition(to);
    if (auto bot = entrant.GetComponent<FakePlayer>()) bot->Teleport();
    // The :: is needed because the member of the same name hides the class.
    if (::Level13Controller* level = Level13Controller.Get()) level->ChangWave(TargetWave);
}
