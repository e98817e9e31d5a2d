#include "game/enemies/BalaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kStrayLifetime = 4.f;   // s after a contact that is not the player
} // namespace

void BalaController::OnTriggerEnter(eng::Collider& other) {
    // Two colliders of one player in a single step must not hurt twice.
    if (spent) return;
    eng::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        spent = true;
        if (auto player = touched.GetComponent<PlayerController>())
            player->TakeDamage(Damage, DamageDispatch::DirectionFrom(transform().Position(), touched.transform().Position()));
        if (blood) world().Instantiate(blood, transform().Position(), transform().Rotation());
        world().Destroy(Object());
    } else if (touched.CompareTag("Shootable")) {
        world().Destroy(Object());
    } else {
        world().Destroy(Object(), kStrayLifetime);   // an earlier request still wins
    }
}

void BalaController::Register(eng::TypeRegistry& registry) {
    registry.Add<BalaController>("BalaController")
        .Field("Damage", &BalaController::Damage)
        .Field("blood", &BalaController::blood);
}
