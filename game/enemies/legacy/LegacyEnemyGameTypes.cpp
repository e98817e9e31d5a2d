/*
 * Fills the global type registry with the older enemies, tying registered names to public members.
 * Nested templates add the members in layers: AddSoldier lists what the foot soldiers share,
 * AddKicker and AddBazooka add the fields of their attack, and the extras of a single type are
 * chained on the returned builder. AddHeroMissile does the same for the missiles that share three
 * fields, while npc, the car and the small components are spelled out.
 * RegisterLegacyEnemyGameTypes runs all of it and is the one function visible outside.
 */
#include "game/enemies/legacy/LegacyEnemyGameTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/enemies/legacy/AutoAtaque2.h"
#include "game/enemies/legacy/BazookaEnemyMotocierra.h"
#include "game/enemies/legacy/BazookaEnemySombrero.h"
#include "game/enemies/legacy/Enemy.h"
#include "game/enemies/legacy/EnemyAttack.h"
#include "game/enemies/legacy/EnemyChainsaw.h"
#include "game/enemies/legacy/InstanciadorNafta.h"
#include "game/enemies/legacy/MisilAuto2.h"
#include "game/enemies/legacy/MisilesAuto.h"
#include "game/enemies/legacy/MisilesEnemigoMotocierra.h"
#include "game/enemies/legacy/MisilesEnemigos.h"
#include "game/enemies/legacy/MisilesEnemigosMotocierra.h"
#include "game/enemies/legacy/MisilesEnemigosSombrero.h"
#include "game/enemies/legacy/ParteArribaNPC.h"
#include "game/enemies/legacy/PoliMedikitSombrero.h"
#include "game/enemies/legacy/PoliScript.h"
#include "game/enemies/legacy/PoliScriptMedikit.h"
#include "game/enemies/legacy/PoliScriptMoto.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/enemies/legacy/bazookaEnemy.h"
#include "game/enemies/legacy/npc.h"

namespace game {
namespace {

// The shared fields and the delayed calls, under the older soldiers' names.
template <class T> eng::TypeBuilder<T> AddSoldier(const char* name) {
    auto b = eng::TypeRegistry::Global().Add<T>(name);
    // Members are named through T, so a type that lacks one of them, or hides it from public
    // access, fails to compile here. DestroyEnemy and the other virtual methods still run the
    // override of the actual object when called through these pointers.
    b.Field("player", &T::player)
        .Field("whatIsGround", &T::whatIsGround)
        .Field("whatIsPlayer", &T::whatIsPlayer)
        .Field("health", &T::health)
        .Field("sightRange", &T::sightRange)
        .Field("attackRange", &T::attackRange)
        .Field("walkPointRange", &T::walkPointRange)
        .Field("timeBetweenAttacks", &T::timeBetweenAttacks)
        .Field("brazoIzquierdo", &T::brazoIzquierdo)
        .Field("piernaDerecha", &T::piernaDerecha)
        .Field("torso", &T::torso)
        .Field("hueso1", &T::hueso1)
        .Field("hueso2", &T::hueso2)
        .Field("ojo", &T::ojo)
        .Field("explosionEffect", &T::explosionEffect)
        .Field("bloodEffect", &T::bloodEffect)
        .Field("walkPoint", &T::walkPoint)
        .Field("walkPointSet", &T::walkPointSet)
        .Field("alreadyAttacked", &T::alreadyAttacked)
        .Field("pateando", &T::pateando)
        .Field("stuneado", &T::stuneado)
        .Method("TakeDamage", &T::TakeDamage)
        .Method("TakeDamageByHit", &T::TakeDamageByHit)
        .Method("StunByPedo", &T::StunByPedo)
        .Method("changeTime", &T::changeTime)
        .Method("ResetAttack", &T::ResetAttack)
        .Method("DestroyEnemy", &T::DestroyEnemy)
        .Method("DestroyEnemyByHit", &T::DestroyEnemyByHit);
    // Returned so that callers can go on chaining the fields and methods of one type.
    return b;
}

// Adds the object the hero is looked up on and the kick sound. For a LegacyKickGrunt the movement
// reference is left out, because OnCreate fills it from obj.
template <class T> eng::TypeBuilder<T> AddKicker(const char* name) {
    auto b = AddSoldier<T>(name);
    b.Field("obj", &T::obj).Field("someSound", &T::someSound);
    return b;
}

// Adds the template and the shot sound that LegacyBazookaGrunt::Strike uses.
template <class T> eng::TypeBuilder<T> AddBazooka(const char* name) {
    auto b = AddSoldier<T>(name);
    b.Field("projectile", &T::projectile).Field("disparo", &T::disparo);
    return b;
}

// Suits missiles whose target field is called obj2. For a LegacyHeroMissile the movement reference
// stays unregistered, as OnStart or the first contact with the hero fills it in.
template <class T> void AddHeroMissile(const char* name) {
    eng::TypeRegistry::Global()
        .Add<T>(name)
        .Field("obj2", &T::obj2)
        .Field("explosionEffect", &T::explosionEffect)
        .Field("explosion", &T::explosion);
}

// Listed by hand, as its names differ from those in AddSoldier: pateando appears as IsAttacking,
// stuneado as IsStunning and brazoIzquierdo as LeftHandPrefab. The strings are the registered
// names, so their spelling, Bond2Prefab included, must match whatever refers to them. Unlike the
// soldiers it also exposes the two sensing results, and it does not register changeTime.
void AddNpc() {
    using N = npc;
    eng::TypeRegistry::Global()
        .Add<N>("npc")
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

} // namespace

// EnemyChainsaw, InstanciadorNafta, MisilAuto2 and MisilesAuto also have a Register function of
// their own with the same names, so a member added to one list belongs in the other too.
void RegisterLegacyEnemyGameTypes() {
    AddNpc();
    AddKicker<PoliScript>("PoliScript");
    AddKicker<PoliScriptMedikit>("PoliScriptMedikit")
        .Field("Medikit", &PoliScriptMedikit::Medikit)
        .Method("TakeDamageByHat", &PoliScriptMedikit::TakeDamageByHat);
    AddKicker<PoliScriptSombrero>("PoliScriptSombrero").Method("TakeDamageByHat", &PoliScriptSombrero::TakeDamageByHat);
    AddKicker<PoliMedikitSombrero>("PoliMedikitSombrero")
        .Field("Medikit", &PoliMedikitSombrero::Medikit)
        .Method("TakeDamageByHat", &PoliMedikitSombrero::TakeDamageByHat);
    // DestroyByChain is registered for this type, EnemyChainsaw and BazookaEnemyMotocierra, on top
    // of the two deaths in AddSoldier.
    AddKicker<PoliScriptMoto>("PoliScriptMoto")
        .Field("arribaCuerpo", &PoliScriptMoto::arribaCuerpo)
        .Field("abajoCuerpo", &PoliScriptMoto::abajoCuerpo)
        .Method("TakeDamageByHat", &PoliScriptMoto::TakeDamageByHat)
        .Method("DestroyByChain", &PoliScriptMoto::DestroyByChain);
    AddKicker<EnemyAttack>("EnemyAttack")
        .Field("plata", &EnemyAttack::plata)
        .Field("WalkPointRayCastDistance", &EnemyAttack::WalkPointRayCastDistance)
        .Field("startWalkPoint", &EnemyAttack::startWalkPoint);
    AddKicker<EnemyChainsaw>("EnemyChainsaw")
        .Field("muerteMotocierraSonido", &EnemyChainsaw::muerteMotocierraSonido)
        .Method("TakeDamageByHat", &EnemyChainsaw::TakeDamageByHat)
        .Method("DestroyByChain", &EnemyChainsaw::DestroyByChain);
    // Takes the common soldier list alone, so no kick or projectile fields are registered for it.
    AddSoldier<Enemy>("Enemy");
    AddBazooka<bazookaEnemy>("bazookaEnemy");
    AddBazooka<BazookaEnemySombrero>("BazookaEnemySombrero")
        .Method("TakeDamageByHat", &BazookaEnemySombrero::TakeDamageByHat);
    AddBazooka<BazookaEnemyMotocierra>("BazookaEnemyMotocierra")
        .Field("muerteMotocierra", &BazookaEnemyMotocierra::muerteMotocierra)
        .Method("TakeDamageByHat", &BazookaEnemyMotocierra::TakeDamageByHat)
        .Method("DestroyByChain", &BazookaEnemyMotocierra::DestroyByChain);

    using A = AutoAtaque2;
    // The car has no gibs, stun or damage methods registered; MisilAuto2 ends it by writing health
    // directly.
    eng::TypeRegistry::Global()
        .Add<A>("AutoAtaque2")
        .Field("player", &A::player)
        .Field("whatIsGround", &A::whatIsGround)
        .Field("whatIsPlayer", &A::whatIsPlayer)
        .Field("sightRange", &A::sightRange)
        .Field("attackRange", &A::attackRange)
        .Field("walkPointRange", &A::walkPointRange)
        .Field("timeBetweenAttacks", &A::timeBetweenAttacks)
        .Field("health", &A::health)
        .Method("ResetAttack", &A::ResetAttack);

    AddHeroMissile<MisilesEnemigos>("MisilesEnemigos");
    AddHeroMissile<MisilesEnemigosSombrero>("MisilesEnemigosSombrero");
    AddHeroMissile<MisilesEnemigosMotocierra>("MisilesEnemigosMotocierra");
    // Differs from the type above by one letter; both are separate types and keep separate names.
    AddHeroMissile<MisilesEnemigoMotocierra>("MisilesEnemigoMotocierra");
    // Its target field is obj, not obj2, which is why AddHeroMissile does not fit.
    eng::TypeRegistry::Global()
        .Add<MisilesAuto>("MisilesAuto")
        .Field("obj", &MisilesAuto::obj)
        .Field("explosionEffect", &MisilesAuto::explosionEffect)
        .Field("explosion", &MisilesAuto::explosion);
    // The autoAtaque2 reference is left out, since OnStart sets it from obj2.
    eng::TypeRegistry::Global().Add<MisilAuto2>("MisilAuto2").Field("obj2", &MisilAuto2::obj2);
    // Registered by name alone, with no fields or methods.
    eng::TypeRegistry::Global().Add<ParteArribaNPC>("ParteArribaNPC");
    eng::TypeRegistry::Global()
        .Add<InstanciadorNafta>("InstanciadorNafta")
        .Field("dropeable", &InstanciadorNafta::dropeable)
        .Method("InstanciarObjeto", &InstanciadorNafta::InstanciarObjeto);
}

} // namespace game
