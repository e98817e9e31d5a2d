/*
 * Answers each entry of a collider tagged Player by playing the optional effect and passing the
 * arrival on to the tutorial's mission.
 */
#include "game/missions/props/Destination.h"

#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/missions/LevelTutorController.h"

void Destination::Register(eng::TypeRegistry& registry) {
    registry.Add<Destination>("Destination")
        .Field("levelTutorController", &Destination::levelTutorController)
        .Field("FireWorkFX", &Destination::FireWorkFX);
}

void Destination::OnTriggerEnter(eng::Collider& other) {
    // No latch is kept, so leaving and coming back runs both steps again.
    if (!other.CompareTag("Player")) return;
    if (eng::ParticleSystem* fireworks = FireWorkFX.Get()) fireworks->Play();
    if (LevelTutorController* mission = levelTutorController.Get()) mission->DoneMoveToTheDestinationCheck();
}
