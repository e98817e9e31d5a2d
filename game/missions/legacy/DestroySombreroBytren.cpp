/*
 * Registers through the shared RegisterSweep template; the train itself supplies only its radius.
 */
#include "game/missions/legacy/DestroySombreroBytren.h"

#include "engine/audio/AudioSource.h"

void DestroySombreroBytren::Register(eng::TypeRegistry& registry) { RegisterSweep<DestroySombreroBytren>(registry, "DestroySombreroBytren"); }
