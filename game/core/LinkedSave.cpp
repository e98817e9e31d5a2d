#include "game/core/LinkedSave.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "game/core/AchievementManager.h"

namespace {
int depth = 0;
}

bool LinkedSave::Running() { return depth > 0; }

void LinkedSave::Run(const std::function<void()>& step) {
    if (depth > 0) {
        step();
        return;
    }
    auto& prefs = eng::Preferences::Shared();
    ++depth;
    prefs.HoldSaves();
    // The store may appear or go during the step (a scene object); the one held at the start commits.
    eng::Ref<AchievementManager> store = AchievementManager::Instance;
    if (store) store->HoldSaves();
    step();
    const bool staged = store && store->StageHeldSave();
    if (prefs.Dirty()) prefs.Save();
    const bool flushed = prefs.ReleaseSaves();
    --depth;
    if (!staged) return;
    if (flushed) store->Save();
    else eng::Log::Error("Achievement progress waits in the preferences until they can be saved");
}
