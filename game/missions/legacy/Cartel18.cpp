/*
 * Starts the shared ShowFor routine on its text, which gets 15 s of game time; nothing here runs
 * per frame.
 */
#include "game/missions/legacy/Cartel18.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Cartel18::Register(eng::TypeRegistry& registry) { registry.Add<Cartel18>("Cartel18").Field("cartel", &Cartel18::cartel); }

void Cartel18::OnStart() { StartRoutine(LegacySceneFlow::ShowFor(cartel, kShowTime)); }
