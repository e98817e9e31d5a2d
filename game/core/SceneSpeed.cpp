#include "game/core/SceneSpeed.h"

#include "engine/core/World.h"

void SceneSpeed::OnStart() { world().time().timeScale = 1.3f; }
