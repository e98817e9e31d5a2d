/*
 * Turns a train into a burning wreck when DestruirAuto is called; there is no trigger handler
 * here, so the call has to come from elsewhere. OnStart must have run first, because it finds the
 * animator to halt and the MatarChoque to mark as exploded.
 */
#include "game/enemies/ExplosionTrain.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "game/enemies/MatarChoque.h"

void ExplosionTrain::OnStart() {
    matarChoque = GetComponent<MatarChoque>();
    animator = GetComponent<eng::Animator>();
}

void ExplosionTrain::DestruirAuto() {
    if (ExplosionEfecto) world().Instantiate(ExplosionEfecto, transform().Position(), transform().Rotation());
    // One shared material goes to every listed wagon, and empty list entries are skipped.
    if (ExplosionMat)
        for (auto& r : Renderers)
            if (r) r->SetMaterial(ExplosionMat);
    if (animator) animator->SetEnabled(false);
    // MatarChoque reads this flag in its update and also keeps the train sound from starting
    // again.
    if (matarChoque) matarChoque->Exploded = true;
    if (BurningFX) BurningFX->SetActive(true);
}

void ExplosionTrain::Register(eng::TypeRegistry& registry) {
    registry.Add<ExplosionTrain>("ExplosionTrain")
        .Field("ExplosionEfecto", &ExplosionTrain::ExplosionEfecto)
        .Field("ExplosionMat", &ExplosionTrain::ExplosionMat)
        .Field("BurningFX", &ExplosionTrain::BurningFX)
        .Field("Renderers", &ExplosionTrain::Renderers)
        .Method("DestruirAuto", &ExplosionTrain::DestruirAuto);
}
