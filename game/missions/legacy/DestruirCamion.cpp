/*
 * Queues its object's destruction once, on start, with a 3 s delay instead of a timer.
 */
#include "game/missions/legacy/DestruirCamion.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void DestruirCamion::Register(eng::TypeRegistry& registry) { registry.Add<DestruirCamion>("DestruirCamion"); }

void DestruirCamion::OnStart() { world().Destroy(Object(), kLifetime); }
