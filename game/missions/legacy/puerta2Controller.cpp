/*
 * Searches a sphere around the door every frame for a collider that belongs to a player. With the
 * key in hand, the door is destroyed and both soldiers get longer ranges; without it the frame
 * ends there.
 */
#include "game/missions/legacy/puerta2Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/player/PlayerController.h"

void puerta2Controller::Register(eng::TypeRegistry& registry) {
    registry.Add<puerta2Controller>("puerta2Controller")
        .Field("bazookaEnemy", &puerta2Controller::bazookaEnemy)
        .Field("bazookaEnemy2", &puerta2Controller::bazookaEnemy2)
        .Field("PlayerLayer", &puerta2Controller::PlayerLayer)
        .Field("SphereRange", &puerta2Controller::SphereRange);
}

void puerta2Controller::OnUpdate() {
    // A door already marked for destruction must not run its opening again.
    if (gameObject().IsBeingDestroyed()) return;
    // PlayerLayer is a bit mask, not a layer number: a value of 8 selects layer 3.
    const auto near = world().GetModule<eng::PhysicsWorld>().OverlapSphere(transform().Position(), SphereRange,
                                                                          uint32_t(PlayerLayer));
    for (const auto& ref : near) {
        auto* collider = ref.Get();
        if (!collider) continue;
        // The collider may sit on a child of the player, so the parents are searched too.
        auto player = collider->GetComponentInParent<PlayerController>();
        if (!player) continue;
        // The first player found decides, key or not.
        if (!player->HavingKey) return;
        world().Destroy(Object());
        for (const auto& soldier : {bazookaEnemy, bazookaEnemy2})
            if (auto* s = soldier.Get()) {
                // Each soldier is checked separately, so one that is gone does not keep the other
                // from being alerted.
                s->SightRange = kAlertRange;
                s->AttackRange = kAlertRange;
            }
        return;
    }
}
