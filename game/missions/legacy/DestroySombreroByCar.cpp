/*
 * Registers through the shared RegisterSweep template; the car itself supplies only its radius.
 */
#include "game/missions/legacy/DestroySombreroByCar.h"

#include "engine/audio/AudioSource.h"

void DestroySombreroByCar::Register(eng::TypeRegistry& registry) { RegisterSweep<DestroySombreroByCar>(registry, "DestroySombreroByCar"); }
