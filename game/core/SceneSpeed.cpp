/*
 * Writes the world's shared time scale once at start, replacing its earlier value.
 */
#include "game/core/SceneSpeed.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void SceneSpeed::OnStart() { world().time().timeScale = 1.3f; }

void SceneSpeed::Register(eng::TypeRegistry& registry) {
    registry.Add<SceneSpeed>("SceneSpeed");
}
