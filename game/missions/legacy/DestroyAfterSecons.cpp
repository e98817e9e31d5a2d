#include "game/missions/legacy/DestroyAfterSecons.h"

#include "engine/core/World.h"

void DestroyAfterSecons::OnStart() { world().Destroy(Object(), kLifetime); }
