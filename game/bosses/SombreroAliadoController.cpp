#include "game/bosses/SombreroAliadoController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/bosses/HatBoss.h"
#include "game/core/DetachedSound.h"

namespace {
constexpr float kStrayLifetime = 5.f;   // s
}

void SombreroAliadoController::Register(eng::TypeRegistry& registry) {
    using S = SombreroAliadoController;
    registry.Add<S>("SombreroAliadoController").Field("obj", &S::obj).Field("blood", &S::blood).Field("golpe", &S::golpe);
}

void SombreroAliadoController::OnStart() {
    if (obj) jefe = obj->GetComponent<HatBoss>();
}

void SombreroAliadoController::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("enemy2")) {
        world().Destroy(Object(), kStrayLifetime);
        return;
    }
    // The player's projectile template cannot name the boss of the scene it is thrown in: the boss hit is
    // the one it touched.
    HatBoss* boss = jefe.Get();
    if (!boss) boss = other.gameObject().GetComponentInParent<HatBoss>().Get();
    if (golpe) game::PlayCopyOf(*golpe, transform().Position());
    if (boss) boss->TakeAlliedHat(kDamage);
    world().Destroy(Object());
    if (blood) world().Instantiate(blood, transform().Position(), transform().Rotation());
}
