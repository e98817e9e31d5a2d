/*
 * Registration only: the pad adds just its destination to LegacyTeleport.
 */
#include "game/missions/legacy/teleporter3.h"

#include "engine/audio/AudioSource.h"

void teleporter3::Register(eng::TypeRegistry& registry) { RegisterPad<teleporter3>(registry, "teleporter3"); }
