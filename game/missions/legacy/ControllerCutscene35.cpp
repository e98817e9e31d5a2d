/*
 * Registers the cutscene's type; its timing and target are in the header.
 */
#include "game/missions/legacy/ControllerCutscene35.h"

#include "engine/core/TypeRegistry.h"

void ControllerCutscene35::Register(eng::TypeRegistry& registry) { registry.Add<ControllerCutscene35>("ControllerCutscene35"); }
