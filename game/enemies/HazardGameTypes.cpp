/*
 * Fills the global type registry with the enemy projectiles and vehicle hazards, tying each text
 * name to a member pointer. Nothing is created here; the function only describes the types.
 */
#include "game/enemies/HazardGameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ArcProjectile.h"
#include "game/enemies/BalaController.h"
#include "game/enemies/RocketSkript.h"
#include "game/enemies/misilEnemigoAuto.h"
#include "game/enemies/ExplosionAuto.h"
#include "game/enemies/ExplosionTrain.h"
#include "game/enemies/PanchoCarroController.h"
#include "game/enemies/MatarChoque.h"
#include "game/enemies/PausableProjectile.h"
#include "game/enemies/PausableVehicle.h"
#include "game/player/PlayerController.h"

namespace game {

// Several of these classes also have a Register function with the same names, for a registry
// handed in by the caller. A member added or renamed in one list needs the same change in the
// other to keep them equal.
void RegisterHazardGameTypes() {
    auto& r = eng::TypeRegistry::Global();

    // Only the linear savedVelocity is listed; the angular one stays a plain member that
    // TimeStopStart fills.
    r.Add<PausableProjectile>("PausableProjectile")
        .Field("isTimeStopped", &PausableProjectile::isTimeStopped)
        .Field("savedVelocity", &PausableProjectile::savedVelocity)
        .Method("Init", &PausableProjectile::Init)
        .Method("TimeStopStart", &PausableProjectile::TimeStopStart)
        .Method("TimeStopEnd", &PausableProjectile::TimeStopEnd);

    // The two time stop methods carry the same names as those of PausableProjectile and
    // PausableVehicle.
    r.Add<ArcProjectile>("ArcProjectile")
        .Field("travelTime", &ArcProjectile::travelTime)
        .Field("arcHeight", &ArcProjectile::arcHeight)
        .Field("DangerRangePrefab", &ArcProjectile::DangerRangePrefab)
        .Field("explosionEffect", &ArcProjectile::explosionEffect)
        .Field("explosion", &ArcProjectile::explosion)
        .Method("Init", &ArcProjectile::Init)
        .Method("OnHit", &ArcProjectile::OnHit)
        .Method("TimeStopStart", &ArcProjectile::TimeStopStart)
        .Method("TimeStopEnd", &ArcProjectile::TimeStopEnd);

    // This type exposes data only, with no method to call by name.
    r.Add<BalaController>("BalaController")
        .Field("Damage", &BalaController::Damage)
        .Field("blood", &BalaController::blood);

    // There is no Damage field, unlike the bullet above and the missile below: the rocket's damage
    // is a constant in its own source file.
    r.Add<RocketSkript>("RocketSkript")
        .Field("explosionEffect", &RocketSkript::explosionEffect)
        .Field("explosion", &RocketSkript::explosion);

    // Damage sits beside the effect and the sound here, so it can differ from one missile to
    // another.
    r.Add<misilEnemigoAuto>("misilEnemigoAuto")
        .Field("Damage", &misilEnemigoAuto::Damage)
        .Field("explosionEffect", &misilEnemigoAuto::explosionEffect)
        .Field("explosion", &misilEnemigoAuto::explosion);

    // StopDamage and Exploded are also written by other components at run time, so a value set
    // through the registry is just the starting state.
    r.Add<MatarChoque>("MatarChoque")
        .Field("StopDamage", &MatarChoque::StopDamage)
        .Field("Exploded", &MatarChoque::Exploded)
        .Field("TrainSFX", &MatarChoque::TrainSFX)
        .Method("PlayTrainSFX", &MatarChoque::PlayTrainSFX);

    // The text name starts with a capital while the member does not. Scene data uses the text
    // name, so the two must not be made alike by changing the string.
    r.Add<PausableVehicle>("PausableVehicle")
        .Field("PlayerController", &PausableVehicle::playerController)
        .Method("TimeStopStart", &PausableVehicle::TimeStopStart)
        .Method("TimeStopEnd", &PausableVehicle::TimeStopEnd);

    // The renderer, animator and MatarChoque references are left out, because OnStart looks them
    // up on the object.
    r.Add<ExplosionAuto>("ExplosionAuto")
        .Field("ExplosionEfecto", &ExplosionAuto::ExplosionEfecto)
        .Field("ExplosionMat", &ExplosionAuto::ExplosionMat)
        .Field("BurningFX", &ExplosionAuto::BurningFX)
        .Method("DestruirAuto", &ExplosionAuto::DestruirAuto);

    // Renderers is listed here, unlike for the car, because the train does not search for its
    // wagons.
    r.Add<ExplosionTrain>("ExplosionTrain")
        .Field("ExplosionEfecto", &ExplosionTrain::ExplosionEfecto)
        .Field("ExplosionMat", &ExplosionTrain::ExplosionMat)
        .Field("BurningFX", &ExplosionTrain::BurningFX)
        .Field("Renderers", &ExplosionTrain::Renderers)
        .Method("DestruirAuto", &ExplosionTrain::DestruirAuto);

    // The destroyed flag is private run-time state and is not exposed.
    r.Add<PanchoCarroController>("PanchoCarroController")
        .Field("carrito", &PanchoCarroController::carrito)
        .Method("DestruirCarro", &PanchoCarroController::DestruirCarro);
}

} // namespace game
