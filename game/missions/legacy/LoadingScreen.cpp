/*
 * Registers the type alone; LegacyTimedLoad waits 2 s, then loads index 1.
 */
#include "game/missions/legacy/LoadingScreen.h"

#include "engine/core/TypeRegistry.h"

void LoadingScreen::Register(eng::TypeRegistry& registry) { registry.Add<LoadingScreen>("LoadingScreen"); }
