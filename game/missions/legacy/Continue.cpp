#include "game/missions/legacy/Continue.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void Continue::Register(eng::TypeRegistry& registry) {
    registry.Add<Continue>("Continue").Method("ContinueLevel", &Continue::ContinueLevel);
}

void Continue::ContinueLevel() {
    int index = eng::Preferences::Shared().GetInt(kLastSceneKey, 0);
    // The key is outside input: an old build or a hand-edited file may name a scene that is not there.
    if (index != 0 && !world().HasScene(index)) {
        eng::Log::Warning("Continue: \"", kLastSceneKey, "\" holds ", index, ", which is no scene; starting from 0");
        index = 0;
    }
    LegacySceneFlow::Load(*this, index, warned);
}
