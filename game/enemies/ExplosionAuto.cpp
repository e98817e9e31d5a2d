/*
 * Wrecks a car when an object tagged Train enters its trigger or when DestruirAuto is called
 * directly. OnStart looks up the parts the wreck needs, and each one may be missing. The wreck
 * then reaches MatarChoque through its Exploded flag, which that component reads in its own update
 * to turn the hit box solid.
 */
#include "game/enemies/ExplosionAuto.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/physics/Collider.h"
#include "game/enemies/MatarChoque.h"

void ExplosionAuto::OnStart() {
    renderer = GetComponent<eng::Renderer>();
    // The child search runs only when the car has no renderer of its own.
    if (!renderer) renderer = GetComponentInChildren<eng::Renderer>();
    matarChoque = GetComponent<MatarChoque>();
    animator = GetComponent<eng::Animator>();
}

void ExplosionAuto::DestruirAuto() {
    if (ExplosionEfecto) world().Instantiate(ExplosionEfecto, transform().Position(), transform().Rotation());
    if (renderer && ExplosionMat) renderer->SetMaterial(ExplosionMat);
    // Switched off rather than slowed: PausableVehicle puts only the speed back to 1 after a time
    // stop, which leaves a disabled animator still.
    if (animator) animator->SetEnabled(false);
    if (matarChoque) matarChoque->Exploded = true;
    if (BurningFX) BurningFX->SetActive(true);
}

void ExplosionAuto::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Train")) DestruirAuto();
}

void ExplosionAuto::Register(eng::TypeRegistry& registry) {
    registry.Add<ExplosionAuto>("ExplosionAuto")
        .Field("ExplosionEfecto", &ExplosionAuto::ExplosionEfecto)
        .Field("ExplosionMat", &ExplosionAuto::ExplosionMat)
        .Field("BurningFX", &ExplosionAuto::BurningFX)
        .Method("DestruirAuto", &ExplosionAuto::DestruirAuto);
}
