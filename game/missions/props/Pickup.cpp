/*
 * Splits a pickup's trigger in two, so that the caller can pay its reward between Claimant and
 * Consume.
 */
#include "game/missions/props/Pickup.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/audio/AudioSource.h"
#include "game/core/DetachedSound.h"
#include "game/player/PlayerController.h"

PlayerController* Pickup::Claimant(const eng::Collider& other, bool claimed) {
    if (claimed || !other.CompareTag("Player")) return nullptr;
    return other.gameObject().GetComponent<PlayerController>().Get();
}

void Pickup::Consume(eng::Component& pickup, bool& claimed, const eng::Ref<eng::AudioSource>& sound) {
    // This is the caller's own flag, so its next Claimant call gets nullptr even if the object
    // still exists.
    claimed = true;
    if (auto* s = sound.Get()) game::PlayDetached(*s);
    pickup.world().Destroy(pickup.Object());
}
