/*
 * Creates one copy of the dropeable template at this component's own position and rotation when
 * called, and registers both the template field and the call by name.
 */
#include "game/enemies/legacy/InstanciadorNafta.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void InstanciadorNafta::InstanciarObjeto() {
    world().Instantiate(dropeable, transform().Position(), transform().Rotation());
}

void InstanciadorNafta::Register(eng::TypeRegistry& registry) {
    registry.Add<InstanciadorNafta>("InstanciadorNafta")
        .Field("dropeable", &InstanciadorNafta::dropeable)
        .Method("InstanciarObjeto", &InstanciadorNafta::InstanciarObjeto);
}
