/*
 * Offers loadLevel by name, which loads the fixed build index kBuildIndex through LegacySceneFlow.
 */
#include "game/missions/legacy/GoBackMenu.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void GoBackMenu::Register(eng::TypeRegistry& registry) { registry.Add<GoBackMenu>("GoBackMenu").Method("loadLevel", &GoBackMenu::loadLevel); }

void GoBackMenu::loadLevel() { LegacySceneFlow::Load(*this, kBuildIndex, warned); }
