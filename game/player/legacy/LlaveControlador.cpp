/*
 * A pickup effect that sets the hero's `llave` flag, then plays a sound if one is set on the
 * component.
 */
#include "game/player/legacy/LlaveControlador.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void LlaveControlador::Apply(Movement& hero) {
    hero.llave = true;
    if (llaveRuido) llaveRuido->Play();
}

void LlaveControlador::Register(eng::TypeRegistry& registry) {
    registry.Add<LlaveControlador>("LlaveControlador")
        .Field("obj", &LlaveControlador::obj)
        .Field("llaveRuido", &LlaveControlador::llaveRuido);
}
