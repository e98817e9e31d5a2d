#include "game/player/legacy/LlaveControlador.h"

#include "engine/audio/AudioSource.h"

void LlaveControlador::Apply(Movement& hero) {
    hero.llave = true;
    if (llaveRuido) llaveRuido->Play();
}
