/*
 * Ties the boss's caption to the level's exit: the fetch looks up the boss's script, and the check
 * after a write starts a single delayed scene change once that boss is dead or gone.
 */
#include "game/bosses/BossHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bosses/BossScript.h"
#include "game/missions/ChangeSceneManager.h"

namespace {
constexpr float kSceneChangeDelay = 6.f;   // s of game time after the boss's death
}

void BossHealth::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<BossHealth>("BossHealth");
    AddCommon(b, "vidaCartel");
    b.Field("health", &BossHealth::health);
}

void BossHealth::FetchBoss() {
    if (obj) health = obj->GetComponent<BossScript>();
    fetched = static_cast<bool>(health);
}

void BossHealth::AfterWrite() {
    // Without a boss found at the fetch, the empty handle below would read as a death and start
    // the scene change.
    if (pending || !fetched) return;
    const BossScript* boss = health.Get();
    if (boss && boss->Health > 0.f) return;   // a boss that is gone has died
    pending = true;
    StartRoutine(ChangeScene());
}

eng::Routine BossHealth::ChangeScene() {
    co_await eng::Seconds{kSceneChangeDelay};
    if (ChangeSceneManager::Instance) ChangeSceneManager::Instance->LoadNextScene();
    else eng::Log::Warning("BossHealth on ", gameObject().Path(), ": no scene changer, the level stays");
}
