#include "game/player/legacy/plataComponentes.h"

#include "engine/audio/AudioSource.h"

void plataComponentes::Apply(Movement& hero) {
    hero.plata += cantidad;
    if (caChing) caChing->Play();
}
