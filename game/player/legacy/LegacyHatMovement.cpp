/*
 * Throws the two hat prefabs from the hero's position, each with one impulse applied by Throw, and
 * spawns the blood effect, which gets no push.
 */
#include "game/player/legacy/LegacyHatMovement.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kThrowImpulse = 32.f;   // N s along the facing
} // namespace

void LegacyHatMovement::LanzarSombrero() {
    PlaySound(lanzarSombrero);
    Throw(sombrero, transform().Forward() * kThrowImpulse);
}

void LegacyHatMovement::DevolverSombrero() {
    // One unit up against 32 forward tilts the throw by less than 2 degrees.
    Throw(projectile, transform().Forward() * kThrowImpulse + transform().Up());
}

void LegacyHatMovement::Sangrar() {
    if (sangrar) world().Instantiate(sangrar, transform().Position(), transform().Rotation());
}

void LegacyHatMovement::Throw(const eng::Prefab& hat, eng::vec3 impulse) {
    if (!hat) return;
    // Identity rotation: the hero's facing reaches the hat only through the impulse.
    eng::ObjectRef thrown = world().Instantiate(hat, transform().Position(), eng::quat(1.f, 0.f, 0.f, 0.f));
    if (!thrown) return;
    if (auto hatBody = thrown->GetComponent<eng::Rigidbody>()) hatBody->AddForce(impulse, eng::ForceMode::Impulse);
}
