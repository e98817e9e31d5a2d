/*
 * Registers the pad with its sound field; the base class moves the player.
 */
#include "game/missions/legacy/teleporter2.h"

#include "engine/audio/AudioSource.h"

void teleporter2::Register(eng::TypeRegistry& registry) { RegisterPad<teleporter2>(registry, "teleporter2"); }
