/*
 * Opens on contact: it takes the player from the collider, checks his key, then triggers the
 * animation, hides the door's effect, alerts the guards and removes its own object. The key is
 * only read, so the player keeps it for other doors.
 */
#include "game/missions/props/DoorLogic.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/missions/props/Pickup.h"
#include "game/player/PlayerController.h"

void DoorLogic::Register(eng::TypeRegistry& registry) {
    registry.Add<DoorLogic>("DoorLogic")
        .Field("animator", &DoorLogic::animator)
        .Field("DoorFX", &DoorLogic::DoorFX)
        .Field("UltimateBazookaEnemy", &DoorLogic::UltimateBazookaEnemy)
        .Field("UltimateBazookaEnemy1", &DoorLogic::UltimateBazookaEnemy1);
}

void DoorLogic::OnStart() {
    if (!animator) animator = GetComponentInParent<eng::Animator>();
}

void DoorLogic::OnTriggerEnter(eng::Collider& other) {
    PlayerController* player = Pickup::Claimant(other, opened);
    // Turning back a player without the key leaves opened false, so he can return with it.
    if (!player || !player->HavingKey) return;
    opened = true;
    if (animator) animator->SetTrigger("Open");
    if (DoorFX) DoorFX->SetActive(false);
    // A guard who is unset or already gone is skipped.
    for (const auto* guard : {&UltimateBazookaEnemy, &UltimateBazookaEnemy1})
        if (auto* soldier = guard->Get()) {
            soldier->SightRange = kAlertRange;
            soldier->AttackRange = kAlertRange;
        }
    world().Destroy(Object());
}
