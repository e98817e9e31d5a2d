/*
 * Schedules its own object's destruction on start, 3.7 s ahead, so no per-frame countdown is
 * needed.
 */
#include "game/missions/legacy/DestroyAfterSecons.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void DestroyAfterSecons::OnStart() { world().Destroy(Object(), kLifetime); }

void DestroyAfterSecons::Register(eng::TypeRegistry& registry) {
    registry.Add<DestroyAfterSecons>("DestroyAfterSecons");
}
