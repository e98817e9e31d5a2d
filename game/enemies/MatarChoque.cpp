/*
 * Kills the player and deals heavy damage to enemies that enter the vehicle's trigger. The kill
 * check itself reads no flag: other components set StopDamage or Exploded, and OnUpdate turns
 * those into the collider's trigger state.
 */
#include "game/enemies/MatarChoque.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/player/PlayerController.h"

namespace {
constexpr int kRunOverDamage = 1000;
} // namespace

void MatarChoque::OnStart() { collider = GetComponent<eng::Collider>(); }

void MatarChoque::OnUpdate() {
    // Worked out afresh from both flags each frame, so when a time stop ends on a wreck,
    // StopDamage clears but Exploded still keeps the box solid.
    if (collider) collider->isTrigger = !(Exploded || StopDamage);
}

void MatarChoque::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        if (auto player = touched.GetComponent<PlayerController>()) player->KillPlayer();
    } else if (touched.CompareTag("Enemy")) {
        // The two enemy kinds are tried in turn and at most one takes the damage; a tagged object
        // with neither component is left alone.
        if (auto melee = touched.GetComponent<UltimateEnemy>()) melee->TakeDamage(kRunOverDamage);
        else if (auto ranged = touched.GetComponent<UltimateBazookaEnemy>()) ranged->TakeDamage(kRunOverDamage);
    }
}

void MatarChoque::PlayTrainSFX() {
    if (!Exploded && TrainSFX) TrainSFX->Play();
}

void MatarChoque::Register(eng::TypeRegistry& registry) {
    registry.Add<MatarChoque>("MatarChoque")
        .Field("StopDamage", &MatarChoque::StopDamage)
        .Field("Exploded", &MatarChoque::Exploded)
        .Field("TrainSFX", &MatarChoque::TrainSFX)
        .Method("PlayTrainSFX", &MatarChoque::PlayTrainSFX);
}
