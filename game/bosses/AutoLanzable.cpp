#include "game/bosses/AutoLanzable.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/DetachedSound.h"
#include "game/player/PlayerController.h"

void AutoLanzable::Register(eng::TypeRegistry& registry) {
    registry.Add<AutoLanzable>("AutoLanzable")
        .Field("explosion", &AutoLanzable::explosion)
        .Field("explosionSonido", &AutoLanzable::explosionSonido);
}

void AutoLanzable::OnTriggerEnter(eng::Collider& other) {
    if (other.CompareTag("Player")) {
        Explode();
        if (auto controller = other.gameObject().GetComponent<PlayerController>()) controller->TakeDamage(kDamage);
        world().Destroy(Object());
    }
    if (other.CompareTag("Shootable")) {
        Explode();
        world().Destroy(Object());
    } else {
        world().Destroy(Object(), kRollTime);   // the earliest request wins: a car that hit the player goes now
    }
}

// The sound outlives the car, which goes at the end of the frame.
void AutoLanzable::Explode() {
    if (explosion) world().Instantiate(explosion, transform().Position(), transform().Rotation());
    if (explosionSonido) game::PlayDetached(*explosionSonido);
}
