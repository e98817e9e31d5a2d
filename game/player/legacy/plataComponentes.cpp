/*
 * Adds the pickup's amount to the hero's money, then plays the sound if one is assigned; without a
 * sound the money is still paid.
 */
#include "game/player/legacy/plataComponentes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void plataComponentes::Apply(Movement& hero) {
    hero.plata += cantidad;
    if (caChing) caChing->Play();
}

void plataComponentes::Register(eng::TypeRegistry& registry) {
    registry.Add<plataComponentes>("plataComponentes")
        .Field("obj", &plataComponentes::obj)
        .Field("cantidad", &plataComponentes::cantidad)
        .Field("caChing", &plataComponentes::caChing);
}
