/*
 * Asks the physics world each frame for the colliders in a sphere around the vehicle and looks on
 * each one's object for four character components. A match is destroyed or killed and the hit
 * sound is played. Nothing is remembered between frames.
 */
#include "game/missions/legacy/LegacyVehicleSweep.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/legacy/BazookaEnemySombrero.h"
#include "game/enemies/legacy/PoliMedikitSombrero.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/missions/legacy/LegacySceneFlow.h"
#include "game/player/PlayerController.h"

void LegacyVehicleSweep::OnUpdate() {
    const auto reached = world().GetModule<eng::PhysicsWorld>().OverlapSphere(transform().Position(), Radius());
    for (const auto& ref : reached) {
        // Each test on its own: a body that carries two of them gets both.
        auto* collider = ref.Get();
        // The query returns references, so an entry whose collider is gone is skipped.
        if (!collider) continue;
        eng::GameObject& o = collider->gameObject();
        // Only the collider's own object is searched, not its parents, so the script must sit
        // beside the collider.
        if (auto police = o.GetComponent<PoliScriptSombrero>()) {
            police->DestroyEnemy();
            LegacySceneFlow::Play(golpe);
        }
        if (auto rocketeer = o.GetComponent<BazookaEnemySombrero>()) {
            rocketeer->DestroyEnemy();
            LegacySceneFlow::Play(golpe);
        }
        if (auto player = o.GetComponent<PlayerController>()) {
            player->KillPlayer();
            LegacySceneFlow::Play(golpe);
        }
        if (auto medic = o.GetComponent<PoliMedikitSombrero>()) {
            medic->DestroyEnemy();
            LegacySceneFlow::Play(golpe);
        }
    }
}
