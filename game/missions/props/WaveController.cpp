/*
 * Closes the gate and hides the bomb at the start, then polls the enemy list each frame until it
 * is empty. WaveCleared makes the opening happen once and ends the polling.
 */
#include "game/missions/props/WaveController.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"

void WaveController::Register(eng::TypeRegistry& registry) {
    using W = WaveController;
    registry.Add<W>("WaveController")
        .Field("WaveCleared", &W::WaveCleared)
        .Field("EnemyList", &W::EnemyList)
        .Field("TeleGate", &W::TeleGate)
        .Field("TeleGateCollider", &W::TeleGateCollider)
        .Field("Bomb", &W::Bomb);
}

// Both parts are required; with just one set, neither is touched.
bool WaveController::HasGate() const { return TeleGate && TeleGateCollider; }

void WaveController::OnStart() {
    if (HasGate()) {
        TeleGate->Stop();
        TeleGateCollider->SetEnabled(false);
    }
    if (Bomb) Bomb->SetActive(false);
}

void WaveController::OnUpdate() {
    if (WaveCleared) return;
    // Drops references whose enemy is gone. A list that starts empty therefore clears the wave on
    // the first update.
    std::erase_if(EnemyList, [](const eng::ObjectRef& enemy) { return !enemy; });
    if (!EnemyList.empty()) return;
    WaveCleared = true;
    if (HasGate()) {
        TeleGate->playOnAwake = true;
        TeleGate->Play();
        TeleGateCollider->SetEnabled(true);
    }
    if (Bomb) Bomb->SetActive(true);
}
