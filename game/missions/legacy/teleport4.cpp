/*
 * Registers the pad through RegisterPad; LegacyTeleport handles the trigger.
 */
#include "game/missions/legacy/teleport4.h"

#include "engine/audio/AudioSource.h"

void teleport4::Register(eng::TypeRegistry& registry) { RegisterPad<teleport4>(registry, "teleport4"); }
