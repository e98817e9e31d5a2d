/*
 * Pickup::Claimant decides from the collider and the exploded flag whether a player set the bomb
 * off. If so, the sound, the effect and the damage follow, and the flag is set.
 */
#include "game/missions/props/BombCollider.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/props/Pickup.h"
#include "game/player/PlayerController.h"

void BombCollider::Register(eng::TypeRegistry& registry) {
    registry.Add<BombCollider>("BombCollider")
        .Field("ExplodeEffect", &BombCollider::ExplodeEffect)
        .Field("ExplodeSFX", &BombCollider::ExplodeSFX)
        .Field("exploded", &BombCollider::exploded);
}

void BombCollider::OnTriggerEnter(eng::Collider& other) {
    PlayerController* player = Pickup::Claimant(other, exploded);
    if (!player) return;
    if (ExplodeSFX) ExplodeSFX->Play();
    // The effect appears where the player stands, not at the bomb, and without rotation.
    if (ExplodeEffect) world().Instantiate(ExplodeEffect, player->transform().Position(), eng::quat(1, 0, 0, 0));
    player->TakeDamage(kDamage);
    exploded = true;
}
