/*
 * Shares rueda1Controlador's DriveInput test, so both wheel visuals agree on what counts as
 * driving; without an animator it does nothing.
 */
#include "game/player/rueda2Controllador.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/rueda1Controlador.h"

void rueda2Controllador::OnUpdate() {
    if (anim && rueda1Controlador::DriveInput(world())) anim->Play("rueda2");
}

void rueda2Controllador::Register(eng::TypeRegistry& registry) {
    registry.Add<rueda2Controllador>("rueda2Controllador").Field("anim", &rueda2Controllador::anim);
}
