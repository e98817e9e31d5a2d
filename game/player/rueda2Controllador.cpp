#include "game/player/rueda2Controllador.h"

#include "engine/anim/Animator.h"
#include "game/player/rueda1Controlador.h"

void rueda2Controllador::OnUpdate() {
    if (anim && rueda1Controlador::DriveInput(world())) anim->Play("rueda2");
}
