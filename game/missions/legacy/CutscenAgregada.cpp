/*
 * Registers the card's type; its delay and target are in the header.
 */
#include "game/missions/legacy/CutscenAgregada.h"

#include "engine/core/TypeRegistry.h"

void CutscenAgregada::Register(eng::TypeRegistry& registry) { registry.Add<CutscenAgregada>("CutscenAgregada"); }
