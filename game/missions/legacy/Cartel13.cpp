/*
 * Hands its text to the shared ShowFor routine on start, with kShowTime as the duration; it keeps
 * no timer itself.
 */
#include "game/missions/legacy/Cartel13.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Cartel13::Register(eng::TypeRegistry& registry) { registry.Add<Cartel13>("Cartel13").Field("mensaje", &Cartel13::mensaje); }

void Cartel13::OnStart() { StartRoutine(LegacySceneFlow::ShowFor(mensaje, kShowTime)); }
