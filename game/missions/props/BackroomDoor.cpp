/*
 * The first collider on the Player layer plays the fireworks, reports the win to the mission and
 * sets hadWon, which turns later entries away.
 */
#include "game/missions/props/BackroomDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/missions/BackroomController.h"

void BackroomDoor::Register(eng::TypeRegistry& registry) {
    registry.Add<BackroomDoor>("BackroomDoor")
        .Field("BackroomController", &BackroomDoor::BackroomController)
        .Field("FireworkFX", &BackroomDoor::FireworkFX)
        .Field("hadWon", &BackroomDoor::hadWon);
}

void BackroomDoor::OnTriggerEnter(eng::Collider& other) {
    if (hadWon || other.gameObject().Layer() != eng::Layers::NameToLayer("Player")) return;
    if (eng::ParticleSystem* fireworks = FireworkFX.Get()) fireworks->Play();
    // The member has the same name as its class and hides it here, hence the leading :: on the
    // type.
    if (::BackroomController* mission = BackroomController.Get()) mission->Win();
    hadWon = true;
}
