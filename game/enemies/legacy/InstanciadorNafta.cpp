#include "game/enemies/legacy/InstanciadorNafta.h"

#include "engine/core/World.h"

void InstanciadorNafta::InstanciarObjeto() {
    world().Instantiate(dropeable, transform().Position(), transform().Rotation());
}
