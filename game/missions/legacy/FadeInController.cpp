/*
 * Plays the animator state named "FadeIn" once on start; with no animator assigned, the chapter
 * begins without the fade.
 */
#include "game/missions/legacy/FadeInController.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

void FadeInController::Register(eng::TypeRegistry& registry) {
    registry.Add<FadeInController>("FadeInController").Field("animation", &FadeInController::animation);
}

void FadeInController::OnStart() {
    if (auto* animator = animation.Get()) animator->Play("FadeIn");
}
