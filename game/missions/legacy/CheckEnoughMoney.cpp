/*
 * Opens the way to the next scene only if the entering player has the Having100Dollars flag set.
 */
#include "game/missions/legacy/CheckEnoughMoney.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/legacy/LegacySceneFlow.h"
#include "game/player/PlayerController.h"

void CheckEnoughMoney::Register(eng::TypeRegistry& registry) { registry.Add<CheckEnoughMoney>("CheckEnoughMoney"); }

void CheckEnoughMoney::OnTriggerEnter(eng::Collider& other) {
    if (!LegacySceneFlow::IsPlayer(other)) return;
    // The collider may sit on a child of the player, so the parents are searched too; without a
    // PlayerController nothing happens.
    auto player = other.gameObject().GetComponentInParent<PlayerController>();
    if (player && player->Having100Dollars) LegacySceneFlow::LoadNext(*this, warned);
}
