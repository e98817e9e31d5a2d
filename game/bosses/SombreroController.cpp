/*
 * Settles the thrown hat's trigger contacts: one with the player destroys it at once, his spin
 * deciding between a return and a wound, while other contacts only start its removal timer.
 */
#include "game/bosses/SombreroController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/DetachedSound.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kStrayLifetime = 5.f;   // s after touching anything but the player
}

void SombreroController::Register(eng::TypeRegistry& registry) {
    registry.Add<SombreroController>("SombreroController")
        .Field("blood", &SombreroController::blood)
        .Field("golpe", &SombreroController::golpe);
}

void SombreroController::OnTriggerEnter(eng::Collider& other) {
    // A collider tagged as the player but without a PlayerController falls into the stray case
    // below.
    auto controller = other.CompareTag("Player") ? other.gameObject().GetComponent<PlayerController>() : eng::Ref<PlayerController>{};
    if (!controller) {
        world().Destroy(Object(), kStrayLifetime);
        return;
    }
    // Requested before the spin test, so both outcomes end the hat. The lines below still read its
    // transform and need the object to outlast this call.
    world().Destroy(Object());
    if (controller->Spinning) {
        controller->DevolverSombrero();
        return;
    }
    if (golpe) game::PlayCopyOf(*golpe, transform().Position());   // the hat goes this frame, its thud stays
    controller->TakeDamage(float(kDamage), DamageDispatch::DirectionFrom(transform().Position(), controller->transform().Position()));
    if (blood) world().Instantiate(blood, transform().Position(), transform().Rotation());
}
