#pragma once
// The engine's and the game's component types, registered once per test program.
#include "engine/app/App.h"
#include "game/GameTypes.h"

namespace testsupport {

inline void RegisterGameTypesOnce() {
    static const bool registered = [] {
        eng::App::RegisterEngineTypes();
        game::RegisterGameTypes();
        return true;
    }();
    (void)registered;
}

} // namespace testsupport
