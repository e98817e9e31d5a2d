/*
 * Exposes loadLevel by name for a button; a press tries build index 10.
 */
#include "game/missions/legacy/Level2Load.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Level2Load::Register(eng::TypeRegistry& registry) { registry.Add<Level2Load>("Level2Load").Method("loadLevel", &Level2Load::loadLevel); }

void Level2Load::loadLevel() { LegacySceneFlow::Load(*this, kBuildIndex, warned); }
