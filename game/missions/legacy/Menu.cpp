/*
 * Exposes PlayGame by name for a button; a press tries build index 9.
 */
#include "game/missions/legacy/Menu.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Menu::Register(eng::TypeRegistry& registry) { registry.Add<Menu>("Menu").Method("PlayGame", &Menu::PlayGame); }

void Menu::PlayGame() { LegacySceneFlow::Load(*this, kBuildIndex, warned); }
