/*
 * Resolves what the sniper's bullet touches by tag. The player takes damage with a push taken from
 * the Rigidbody's velocity, a "Shootable" object removes the bullet at once, and any other contact
 * starts a countdown to its removal.
 */
#include "game/bosses/BalaSniper.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kStrayLifetime = 4.f;   // s after passing through something else
}

void BalaSniper::Register(eng::TypeRegistry& registry) {
    registry.Add<BalaSniper>("BalaSniper").Field("Damage", &BalaSniper::Damage).Field("blood", &BalaSniper::blood);
}

void BalaSniper::OnTriggerEnter(eng::Collider& other) {
    if (other.CompareTag("Player")) {
        if (auto controller = other.gameObject().GetComponent<PlayerController>()) {
            eng::vec3 direction{0.f};
            // Without a body, or with one almost at rest, the direction stays zero and the damage
            // still lands.
            if (auto body = GetComponent<eng::Rigidbody>(); body && glm::length(body->Velocity()) > 1e-5f)
                direction = glm::normalize(body->Velocity());
            // A flight of (0.6, -0.8, 0) pushes with (0.6, 0, 0), so steep shots push less.
            direction.y = 0.f;   // flattened, not scaled back to unit length
            controller->TakeDamage(Damage, direction);
        }
        if (blood) world().Instantiate(blood, transform().Position(), transform().Rotation());
        world().Destroy(Object());
    } else if (other.CompareTag("Shootable")) {
        world().Destroy(Object());
    } else {
        world().Destroy(Object(), kStrayLifetime);
    }
}
