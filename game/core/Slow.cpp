/*
 * Overwrites the world's shared time scale once, when the component starts.
 */
#include "game/core/Slow.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void Slow::OnStart() { world().time().timeScale = 0.7f; }

void Slow::Register(eng::TypeRegistry& registry) {
    registry.Add<Slow>("Slow");
}
