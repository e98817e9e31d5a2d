/*
 * Starts an animation state on the frame the left button goes down. OnStart fills in a missing
 * animator from the same object, and if there is none, clicks do nothing.
 */
#include "game/player/legacy/animController.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

void animController::OnStart() {
    if (!anim) anim = GetComponent<eng::Animator>();
}

void animController::OnUpdate() {
    if (anim && world().GetModule<eng::Input>().GetMouseButtonDown(0)) anim->Play("DedoRing");
}

void animController::Register(eng::TypeRegistry& registry) {
    registry.Add<animController>("animController")
        .Field("anim", &animController::anim);
}
