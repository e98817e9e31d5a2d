/*
 * Builds the part of a soldier's type registration that does not depend on its kind. It takes a
 * builder for T, ties each name to the member of the same name and hands the builder back, so the
 * caller can chain its own entries behind the shared ones. T needs no common base class: a listed
 * member that T lacks stops the compile.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

// The scene fields and operations both newer foot soldiers register under the same names: the damage
// operations the attacks call, the scheduled deaths and the responses to the clock and the win.
template <class T> eng::TypeBuilder<T> SoldierFields(eng::TypeBuilder<T> b) {
    // Signatures may differ from entry to entry, since each pointer carries its own:
    // UltimateBazookaEnemy takes an int in TakeDamage and a float in TakeDamageByHit.
    b.Field("Player", &T::Player)
        .Field("WhatIsGround", &T::WhatIsGround)
        .Field("WhatIsPlayer", &T::WhatIsPlayer)
        .Field("Health", &T::Health)
        .Field("SightRange", &T::SightRange)
        .Field("AttackRange", &T::AttackRange)
        .Field("CanDropItem", &T::CanDropItem)
        .Field("DropItem", &T::DropItem)
        .Field("DropItemSpawnPosY", &T::DropItemSpawnPosY)
        .Field("LeftHandPrefab", &T::LeftHandPrefab)
        .Field("RightLegPrefab", &T::RightLegPrefab)
        .Field("BodyPrefab", &T::BodyPrefab)
        .Field("Bone1Prefab", &T::Bone1Prefab)
        .Field("Bone2Prefab", &T::Bone2Prefab)
        .Field("EyePrefab", &T::EyePrefab)
        .Field("ExplosionEffect", &T::ExplosionEffect)
        .Field("BloodEffect", &T::BloodEffect)
        .Field("TimeBetweenAttacks", &T::TimeBetweenAttacks)
        .Method("TakeDamage", &T::TakeDamage)
        .Method("TakeDamageByBombRemoteControl", &T::TakeDamageByBombRemoteControl)
        .Method("TakeDamageByHit", &T::TakeDamageByHit)
        .Method("TakeDamageByChainsaw", &T::TakeDamageByChainsaw)
        .Method("TakeDamageByHat", &T::TakeDamageByHat)
        .Method("StunByPedo", &T::StunByPedo)
        .Method("DestroyByChain", &T::DestroyByChain)
        .Method("ResetAttack", &T::ResetAttack)
        .Method("DestroyEnemy", &T::DestroyEnemy)
        .Method("DestroyEnemyByHit", &T::DestroyEnemyByHit)
        .Method("StopTargetingPlayer", &T::StopTargetingPlayer)
        .Method("TimeStopStart", &T::TimeStopStart)
        .Method("TimeStopEnd", &T::TimeStopEnd);
    // UltimateBazookaEnemy::Register goes on from this value with its rocket fields.
    return b;
}
