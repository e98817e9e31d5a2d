#include "game/core/Bootstrap.h"

#include "engine/core/World.h"

void Bootstrap::OnStart() { world().LoadScene("Menu"); }
