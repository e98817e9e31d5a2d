/*
 * Gives a LegacyGrunt a kick that hurts the player through PlayerController, and an optional item
 * drop on death. The controller is looked up once on creation and used by each strike.
 * Registration binds the inherited fields one by one, because their scene names differ from the
 * member names.
 */
#include "game/enemies/legacy/npc.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kKickDamage = 10.f;
} // namespace

// The base runs first, then the controller is cached from the player object. It is not a
// registered field, so this lookup is what fills it.
void npc::OnCreate() {
    LegacyGrunt::OnCreate();
    if (auto* p = player.Get()) playerController = p->GetComponent<PlayerController>();
}

// Without a controller the kick still sets its flag, animates and sounds; only the damage is left
// out, with a warning for each such strike.
void npc::Strike() {
    pateando = true;
    PlayState("patearAnimacion");
    if (auto* pc = playerController.Get()) {
        // The direction is taken from the grunt's position towards the player's, in that order.
        pc->TakeDamage(kKickDamage, DamageDispatch::DirectionFrom(transform().Position(), pc->transform().Position()));
    } else {
        eng::Log::Warning("npc on ", gameObject().Path(), ": the player has no PlayerController, kick without damage");
    }
    Play(PunchAS);
}

// A drop needs both the flag and a prefab; either one missing means nothing is spawned.
void npc::DropOnDeath() {
    if (CanDropitem && DropItem) Spawn(DropItem);
}

void npc::Register(eng::TypeRegistry& registry) {
    // Scene files name the shared fields after this class's own members.
    using N = npc;
    // The strings are the keys scene files use, so renaming one, even "Bond2Prefab", cuts it off
    // from saved data.
    registry.Add<N>("npc")
        .Field("Player", &N::player)
        .Field("WhatIsGround", &N::whatIsGround)
        .Field("WhatIsPlayer", &N::whatIsPlayer)
        .Field("Health", &N::health)
        .Field("SightRange", &N::sightRange)
        .Field("AttackRange", &N::attackRange)
        .Field("WalkPointRange", &N::walkPointRange)
        .Field("TimeBetweenAttacks", &N::timeBetweenAttacks)
        .Field("LeftHandPrefab", &N::brazoIzquierdo)
        .Field("RightLegPrefab", &N::piernaDerecha)
        .Field("BodyPrefab", &N::torso)
        .Field("Bone1Prefab", &N::hueso1)
        .Field("Bond2Prefab", &N::hueso2)
        .Field("EyePrefab", &N::ojo)
        .Field("ExplosionEffect", &N::explosionEffect)
        .Field("BloodEffect", &N::bloodEffect)
        .Field("CanDropitem", &N::CanDropitem)
        .Field("DropItem", &N::DropItem)
        .Field("PunchAS", &N::PunchAS)
        .Field("WalkPoint", &N::walkPoint)
        .Field("WalkPointSet", &N::walkPointSet)
        .Field("PlayerInSightRange", &N::playerInSightRange)
        .Field("PlayerInAttackRange", &N::playerInAttackRange)
        .Field("AlreadyAttacked", &N::alreadyAttacked)
        .Field("IsAttacking", &N::pateando)
        .Field("IsStunning", &N::stuneado)
        .Method("TakeDamage", &N::TakeDamage)
        .Method("TakeDamageByHit", &N::TakeDamageByHit)
        .Method("StunByPedo", &N::StunByPedo)
        .Method("ResetAttack", &N::ResetAttack)
        .Method("DestroyEnemy", &N::DestroyEnemy)
        .Method("DestroyEnemyByHit", &N::DestroyEnemyByHit);
}
