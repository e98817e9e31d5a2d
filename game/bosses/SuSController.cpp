/*
 * Decides each frame from fresh sphere checks whether to idle, chase or punch, with Free() holding
 * all three back during a stun, a punch or after defeat. The death sequence is a routine on this
 * same object, so the body has to stay in the world until the wait ends and the next scene is
 * requested.
 */
#include "game/bosses/SuSController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/ChangeSceneManager.h"

void SuSController::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<SuSController>("SuSController");
    AddBrawler(b);
    b.Method("TakeDamageByHit", &SuSController::TakeDamageByHit);
}

void SuSController::TakeDamageByHit(int damage) { Hit(float(damage)); }

void SuSController::OnUpdate() {
    if (HeldByClock()) return;
    Sense();
    if (playerInSightRange && !playerInAttackRange && Free()) {
        Chase();
        PlayState("SusCamina");
    }
    if (playerInSightRange && playerInAttackRange && Free()) StartPunch();
    if (!playerInSightRange && !playerInAttackRange && Free()) PlayState("New State");
    if (playerInSightRange && health > 0.f && stuneado) PlayState("SusPedo");
    // True again on every frame after defeat; the latch in StartDeath keeps it to one scene load.
    if (health <= 0.f) StartDeath();
}

void SuSController::DeathSequence() { StartRoutine(LoadNextSceneLater()); }

eng::Routine SuSController::LoadNextSceneLater() {
    co_await eng::Seconds{kNextSceneDelay};
    if (ChangeSceneManager::Instance) ChangeSceneManager::Instance->LoadNextScene();
    else eng::Log::Warning("SuSController on ", gameObject().Path(), ": no scene changer, the second phase does not load");
}
