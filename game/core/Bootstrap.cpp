/*
 * Loads the "Menu" scene as soon as its component starts.
 */
#include "game/core/Bootstrap.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void Bootstrap::OnStart() { world().LoadScene("Menu"); }

void Bootstrap::Register(eng::TypeRegistry& registry) {
    registry.Add<Bootstrap>("Bootstrap");
}
