/*
 * Makes the player side of the game reachable by name: components, their fields and methods, and a
 * few enums are entered as strings into the engine's global type registry. All the work sits in
 * one function that runs straight through, one chained block per type, and no gameplay runs in it.
 * The blocks share the registry reference and, in places, short local aliases for long class
 * names. PlayerController takes the largest block and is also handed to DamageDispatch, so that
 * damage can reach it by a second route. Member pointers are checked by the compiler, but the
 * strings beside them are not.
 */
#include "game/player/PlayerGameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/physics/CharacterController.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/Bomb.h"
#include "game/player/BombArc.h"
#include "game/player/Bonk.h"
#include "game/player/ButtonCoolDownController.h"
#include "game/player/ChainsawProjectile.h"
#include "game/player/Character.h"
#include "game/player/ControllerSpinMotoAnimacion.h"
#include "game/player/DamageDispatch.h"
#include "game/player/Equipment.h"
#include "game/player/EquipmentType.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerShoot.h"
#include "game/player/ProjectileType.h"
#include "game/player/SombreroHectorLanza.h"
#include "game/player/WheelChair.h"
#include "game/player/StunType.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/PlayerTestHazard.h"
#include "game/player/PvpTimeStopController.h"

namespace game {

// A member added to one of these classes stays unreachable by name until it gets its own entry
// here. Only accessible members can be listed, which is why PlayerController exposes its private
// isStunned and isBonking as properties built from a getter and a setter. Some state therefore has
// no entry at all, such as minigunHolds. That matters when writing fields by name: setting
// isHoldingMinigun to false leaves the hold count as it was, while calling EndHoldMinigun clears
// both.
void RegisterPlayerGameTypes() {
    // The reference is essential. Plain auto would ask for a copy of the registry, and entries
    // added to a copy would never reach the global one that the rest of the game looks into.
    auto& r = eng::TypeRegistry::Global();
    using P = PlayerController;

    // Entered under its name alone. The block lists no fields or methods, so this registration
    // makes the type known but gives no access by name to anything inside it.
    r.Add<PvpTimeStopController>("PvpTimeStopController");

    // Plain and skinned mesh renderers are two separate entries, so a model that mixes both kinds
    // has to fill both. The link to the player also runs in two directions through separate
    // fields: playerController here, and playerInvincible in PlayerController's own block. Setting
    // one does not set the other. HitFlashEffect is the one method that can be called by name.
    r.Add<PlayerInvincible>("PlayerInvincible")
        .Field("MeshRenderers", &PlayerInvincible::MeshRenderers)
        .Field("SkinnedMeshRenderers", &PlayerInvincible::SkinnedMeshRenderers)
        .Field("FlashMaterial", &PlayerInvincible::FlashMaterial)
        .Field("flashDuration", &PlayerInvincible::flashDuration)
        .Field("playerController", &PlayerInvincible::playerController)
        .Method("HitFlashEffect", &PlayerInvincible::HitFlashEffect);

    // Runs after the avatar assembly, whose first frame loads the loadout this one's first frame reads.
    r.Add<P>("PlayerController")
        .Order(100)
        .Field("IsPVP", &P::IsPVP)
        .Field("Tutorial", &P::Tutorial)
        .Field("obj", &P::obj)
        .Field("MaxHp", &P::MaxHp)
        .Field("Health", &P::Health)
        .Field("movementSpeed", &P::movementSpeed)
        .Field("jumpForce", &P::jumpForce)
        .Field("JumpCD", &P::JumpCD)
        .Field("jumpTimer", &P::jumpTimer)
        .Field("GravityMultiplier", &P::GravityMultiplier)
        .Field("GroundCheckDistance", &P::GroundCheckDistance)
        .Field("smoothRotateTime", &P::smoothRotateTime)
        .Field("rotateVel", &P::rotateVel)
        .Field("CoyoteTime", &P::CoyoteTime)
        .Field("coyoteTimer", &P::coyoteTimer)
        .Field("verticalVelocity", &P::verticalVelocity)
        .Field("isGrounded", &P::isGrounded)
        .Field("gravity", &P::gravity)
        .Field("slippy", &P::slippy)
        .Field("edgeRayHeight", &P::edgeRayHeight)
        .Field("edgeRayDistance", &P::edgeRayDistance)
        .Field("slipVelocity", &P::slipVelocity)
        .Field("fartImpulseVelocity", &P::fartImpulseVelocity)
        .Field("fartImpulseForce", &P::fartImpulseForce)
        .Field("fartImpulseDamp", &P::fartImpulseDamp)
        .Field("hitPushDistance", &P::hitPushDistance)
        .Field("hitReturnSpeed", &P::hitReturnSpeed)
        .Field("hitOffset", &P::hitOffset)
        .Property("IsStunned", &P::IsStunned, &P::SetIsStunned)
        .Field("stunTimer", &P::stunTimer)
        .Field("StunFX", &P::StunFX)
        .Field("IsTimeStopped", &P::IsTimeStopped)
        .Field("timeStopCaster", &P::timeStopCaster)
        .Field("IsInvincible", &P::IsInvincible)
        .Field("IsWaitingForEndGameUI", &P::IsWaitingForEndGameUI)
        .Property("IsBonking", &P::IsBonking, &P::SetIsBonking)
        .Field("Spinning", &P::Spinning)
        .Field("IsAttacking", &P::IsAttacking)
        .Field("Freelook", &P::Freelook)
        .Field("camTransform", &P::camTransform)
        .Field("controller", &P::controller)
        .Field("_animator", &P::_animator)
        .Field("playerInvincible", &P::playerInvincible)
        .Field("Character", &P::Character)
        .Field("WheelChair", &P::WheelChair)
        .Field("HitSFX", &P::HitSFX)
        .Field("DieSFX", &P::DieSFX)
        .Field("JumpAS", &P::JumpAS)
        .Field("ClockAS", &P::ClockAS)
        .Field("JumpFX", &P::JumpFX)
        .Field("JumpFXSpawnPos", &P::JumpFXSpawnPos)
        .Field("Blood", &P::Blood)
        .Field("Projectile", &P::Projectile)
        .Field("HavingKey", &P::HavingKey)
        .Field("Having100Dollars", &P::Having100Dollars)
        .Field("HavingGalic", &P::HavingGalic)
        .Field("HavingMayone", &P::HavingMayone)
        .Field("MoneyAmount", &P::MoneyAmount)
        .Field("ChainSawTime", &P::ChainSawTime)
        .Field("UIACD", &P::UIACD)
        .Field("UIATimer", &P::UIATimer)
        .Field("FartCD", &P::FartCD)
        .Field("fartTimer", &P::fartTimer)
        .Field("BombRemoteControllerCD", &P::BombRemoteControllerCD)
        .Field("bombRemoteControllerTimer", &P::bombRemoteControllerTimer)
        .Field("BombRemoteControllerCD2", &P::BombRemoteControllerCD2)
        .Field("bombRemoteControllerTimer2", &P::bombRemoteControllerTimer2)
        .Field("BombRemoteControllerCD3", &P::BombRemoteControllerCD3)
        .Field("bombRemoteControllerTimer3", &P::bombRemoteControllerTimer3)
        .Field("BonkSkillCD", &P::BonkSkillCD)
        .Field("bonkSkillTimer", &P::bonkSkillTimer)
        .Field("PistolSkillCD", &P::PistolSkillCD)
        .Field("pistolSkillTimer", &P::pistolSkillTimer)
        .Field("ClockSkillCD", &P::ClockSkillCD)
        .Field("clockSkillTimer", &P::clockSkillTimer)
        .Field("ClockSkillLast", &P::ClockSkillLast)
        .Field("ChainsawSkillCD", &P::ChainsawSkillCD)
        .Field("chainsawSkillTimer", &P::chainsawSkillTimer)
        .Field("BombSkillCD", &P::BombSkillCD)
        .Field("bombSkillTimer", &P::bombSkillTimer)
        .Field("MinigunCD", &P::MinigunCD)
        .Field("minigunTimer", &P::minigunTimer)
        .Field("MinigunInterval", &P::MinigunInterval)
        .Field("minigunIntervalTimer", &P::minigunIntervalTimer)
        .Field("BulletAmount", &P::BulletAmount)
        .Field("shootedBulletNumber", &P::shootedBulletNumber)
        .Field("isHoldingMinigun", &P::isHoldingMinigun)
        .Field("NoOfAttack", &P::NoOfAttack)
        .Field("ComboAttackTime", &P::ComboAttackTime)
        .Field("comboAttackTimer", &P::comboAttackTimer)
        .Field("JetpackMaxFuel", &P::JetpackMaxFuel)
        .Field("jetpackCurrentFuel", &P::jetpackCurrentFuel)
        .Field("JetpackSkillCD", &P::JetpackSkillCD)
        .Field("jetpackSkillTimer", &P::jetpackSkillTimer)
        .Field("isJetpackOnCoolDown", &P::isJetpackOnCoolDown)
        .Field("isHoldingJetpack", &P::isHoldingJetpack)
        .Field("JetpackGravityReduce", &P::JetpackGravityReduce)
        .Field("jetpackTimeBonus", &P::jetpackTimeBonus)
        .Field("unlockedEquipmentList", &P::unlockedEquipmentList)
        .Field("samelockedEquipment", &P::samelockedEquipment)
        .Field("LockedEquipment", &P::LockedEquipment)
        .Field("LockedEquipmentName", &P::LockedEquipmentName)
        .Field("EquipmentModelList", &P::EquipmentModelList)
        .Field("UIADamage", &P::UIADamage)
        .Field("DameBonus", &P::DameBonus)
        .Field("AttackRange", &P::AttackRange)
        .Field("AttackPoint", &P::AttackPoint)
        .Field("ImpactFX", &P::ImpactFX)
        .Field("Attack1AS", &P::Attack1AS)
        .Field("Attack2AS", &P::Attack2AS)
        .Field("Attack3AS", &P::Attack3AS)
        .Field("anims", &P::anims)
        .Field("FartStunRange", &P::FartStunRange)
        .Field("FartStunTime", &P::FartStunTime)
        .Field("fartEffect", &P::fartEffect)
        .Field("FartAS", &P::FartAS)
        .Field("ExplosionDamage", &P::ExplosionDamage)
        .Field("PVPExplosionDamage", &P::PVPExplosionDamage)
        .Field("explosionEffect", &P::explosionEffect)
        .Field("BombRemoteClickAS", &P::BombRemoteClickAS)
        .Field("BombRemoteAS", &P::BombRemoteAS)
        .Field("ImpulseSourceBombRemoteControl", &P::ImpulseSourceBombRemoteControl)
        .Field("BombRemoteControlUpgradeValue", &P::BombRemoteControlUpgradeValue)
        .Field("bombRemoteControlDamageBonus", &P::bombRemoteControlDamageBonus)
        .Field("ChainsawDamage", &P::ChainsawDamage)
        .Field("ChainsawAS", &P::ChainsawAS)
        .Field("ChainsawUpgradeValue", &P::ChainsawUpgradeValue)
        .Field("chainsawDamageBonus", &P::chainsawDamageBonus)
        .Field("chainsawBonusProjectileNumber", &P::chainsawBonusProjectileNumber)
        .Field("ChainsawProjectilePrefab", &P::ChainsawProjectilePrefab)
        .Field("ChainsawProjectileSpawnPoints", &P::ChainsawProjectileSpawnPoints)
        .Field("ChainSawProjectileNumber", &P::ChainSawProjectileNumber)
        .Field("ChainSawProjectileShootingInterval", &P::ChainSawProjectileShootingInterval)
        .Field("JetpackForce", &P::JetpackForce)
        .Field("JetpackMaxUpSpeed", &P::JetpackMaxUpSpeed)
        .Field("JetpackFX", &P::JetpackFX)
        .Field("JetpackAS", &P::JetpackAS)
        .Field("jetpackFadeSpeed", &P::jetpackFadeSpeed)
        .Field("jetpackTargetVolume", &P::jetpackTargetVolume)
        .Field("JetpackUpgradeValue", &P::JetpackUpgradeValue)
        .Field("clockTimeUpgradeValue", &P::clockTimeUpgradeValue)
        .Field("clockTimeBonus", &P::clockTimeBonus)
        .Field("BonkComponent", &P::BonkComponent)
        .Field("PistolBullet", &P::PistolBullet)
        .Field("PistolBulletSpawnPoint", &P::PistolBulletSpawnPoint)
        .Field("PistolBulletSpawnPointRight", &P::PistolBulletSpawnPointRight)
        .Field("pistolNumber", &P::pistolNumber)
        .Field("RecoilPistolBackwardForce", &P::RecoilPistolBackwardForce)
        .Field("RecoilPistolUpwardForce", &P::RecoilPistolUpwardForce)
        .Field("PistolFX", &P::PistolFX)
        .Field("PistolFX1", &P::PistolFX1)
        .Field("PistolAS", &P::PistolAS)
        .Field("ImpulseSourcePistol", &P::ImpulseSourcePistol)
        .Field("MinigunBullet", &P::MinigunBullet)
        .Field("MinigunBulletMoveSpeed", &P::MinigunBulletMoveSpeed)
        .Field("MinigunBulletSpawnPoint", &P::MinigunBulletSpawnPoint)
        .Field("MinigunCheckCD", &P::MinigunCheckCD)
        .Field("minigunChecktimer", &P::minigunChecktimer)
        .Field("MinigunFX", &P::MinigunFX)
        .Field("RecoilMinigunBackwardForce", &P::RecoilMinigunBackwardForce)
        .Field("RecoilMinigunUpwardForce", &P::RecoilMinigunUpwardForce)
        .Field("MinigunAS", &P::MinigunAS)
        .Field("MinigunLastAS", &P::MinigunLastAS)
        .Field("ImpulseSourceMinigun", &P::ImpulseSourceMinigun)
        .Field("Hat", &P::Hat)
        .Field("KunglaoHatSpawnPoint", &P::KunglaoHatSpawnPoint)
        .Field("KunglaoHatMoveSpeed", &P::KunglaoHatMoveSpeed)
        .Field("KunglaoHatRange", &P::KunglaoHatRange)
        .Field("BladedHat", &P::BladedHat)
        .Field("BombPrefab", &P::BombPrefab)
        .Field("BombSpawnPoint", &P::BombSpawnPoint)
        .Field("dropDistance", &P::dropDistance)
        .Field("movingDropDistance", &P::movingDropDistance)
        .Field("travelSpeed", &P::travelSpeed)
        .Field("arcHeight", &P::arcHeight)
        .Method("NormalAttackDealingDamage", &P::NormalAttackDealingDamage)
        .Method("UpdateEquipment", &P::UpdateEquipment)
        .Method("LoadEquipped", &P::LoadEquipped)
        .Method("UpdateSkillButtons", &P::UpdateSkillButtons)
        .Method("LoadUpgrade", &P::LoadUpgrade)
        .Method("UnlockNewEquipmentIngame", &P::UnlockNewEquipmentIngame)
        .Method("StunearConPedo", &P::StunearConPedo)
        .Method("DaniarConGolpe", &P::DaniarConGolpe)
        .Method("DaniarExplosion", &P::DaniarExplosion)
        .Method("MatarMotocierra", &P::MatarMotocierra)
        .Method("ThrowHat", &P::ThrowHat)
        .Method("StartHoldMinigun", &P::StartHoldMinigun)
        .Method("EndHoldMinigun", &P::EndHoldMinigun)
        // entry points for buttons and animation events
        .Method("Jump", &P::Jump)
        .Method("NormalAttack", &P::NormalAttack)
        .Method("FartSkill", &P::FartSkill)
        .Method("ClockSkill", &P::ClockSkill)
        .Method("BonkSkill", &P::BonkSkill)
        .Method("PistolSkill", &P::PistolSkill)
        .Method("BombSkill", &P::BombSkill)
        .Method("ChainSawSkill", &P::ChainSawSkill)
        .Method("BombRemoteControlSkill", &P::BombRemoteControlSkill)
        .Method("BombRemoteControlSkill2", &P::BombRemoteControlSkill2)
        .Method("BombRemoteControlSkill3", &P::BombRemoteControlSkill3)
        .Method("StartHoldJetpack", &P::StartHoldJetpack)
        .Method("EndHoldJetpack", &P::EndHoldJetpack)
        .Method("UsingEquipment", &P::UsingEquipment)
        .Method("StopUsingEquipment", &P::StopUsingEquipment)
        .Method("TakeDamage", static_cast<void (P::*)(float)>(&P::TakeDamage))
        .Method("Heal", &P::Heal)
        .Method("UpdateMaxHp", &P::UpdateMaxHp)
        .Method("KillPlayer", &P::KillPlayer)
        .Method("ApplyStun", &P::ApplyStun)
        .Method("FreezeAll", &P::FreezeAll)
        .Method("PlayDieSFX", &P::PlayDieSFX)
        .Method("TurnWheelChairTrails", &P::TurnWheelChairTrails)
        .Method("Sangrar", &P::Sangrar)
        .Method("DevolverSombrero", &P::DevolverSombrero);

    // TakeDamage has two overloads, one with the damage alone and one that also takes a hit
    // direction. Here the declared type of takeDamageWithDir picks the overload, so no cast is
    // needed. The Method entry above has no such target type to go by and needs its static_cast to
    // select the one-argument form. Adding a third overload leaves both choices intact, but
    // removing the cast above would make that entry ambiguous. Members of the braces that are not
    // named keep their defaults. The string is the same one the type is registered under, so a
    // rename has to touch both.
    DamageDispatch::RegisterTarget<P>("PlayerController", {.takeDamageWithDir = &P::TakeDamage});

    // The numbers in these enum tables are typed by hand next to each name and are not derived
    // from the enum declaration. Reordering the enumerators in the header would change nothing
    // here, so both places have to be edited together.
    r.AddEnum<StunType>({{"Normal", 0}, {"Fart", 1}});
    // Inside AddEnum the bare name means the enum type, while the entry of the same name in the
    // SombreroHectorLanza block below refers to a data member of that class. By this table the
    // text "Hat" stands for 1 and "MinigunBullet" for 3.
    r.AddEnum<ProjectileType>({{"PistolBullet", 0}, {"Hat", 1}, {"Chainsaw", 2}, {"MinigunBullet", 3}});
    // The table runs from 0 to 8 without gaps, so "KungLaoHat" is 2 and "Jetpack" is 8. A new
    // piece added at the end would take 9 and leave the existing numbers alone, whereas one put in
    // the middle would shift those after it. Watch the spelling: PlayerController writes some
    // related members differently, such as KunglaoHatRange and ChainSawSkill, so a name copied
    // from there may not match an entry here.
    r.AddEnum<Equipment>({{"Bonk", 0}, {"Pistol", 1}, {"KungLaoHat", 2}, {"BombRemoteControl", 3}, {"Clock", 4},
                          {"Chainsaw", 5}, {"Bomb", 6}, {"Minigun", 7}, {"Jetpack", 8}});
    // This numbering is independent of the Equipment table. The value 1 means "Time" here but
    // "Pistol" there, so a bare number can only be read together with the enum it belongs to.
    r.AddEnum<EquipmentType>({{"Damage", 0}, {"Time", 1}});

    using S = SombreroHectorLanza;
    // Settings and running state are exposed side by side: lifeTime next to lifeTimer, CanReturn
    // next to returning. The registration itself does not tell them apart, so code that writes
    // these fields by name has to know which ones change during flight. Damage comes in four
    // separate entries, normal and PvP, each for the way out and for the return, and altering one
    // leaves the other three untouched.
    r.Add<S>("SombreroHectorLanza")
        .Field("CanReturn", &S::CanReturn)
        .Field("IsBullet", &S::IsBullet)
        .Field("golpe", &S::golpe)
        .Field("sangre", &S::sangre)
        .Field("Damage", &S::Damage)
        .Field("PvpDamage", &S::PvpDamage)
        .Field("ReturnDamage", &S::ReturnDamage)
        .Field("PvpReturnDamage", &S::PvpReturnDamage)
        .Field("returnSpeed", &S::returnSpeed)
        .Field("UpgradeValue", &S::UpgradeValue)
        .Field("DamageBonus", &S::DamageBonus)
        .Field("ProjectileType", &S::ProjectileType)
        .Field("IsChainSawProjectile", &S::IsChainSawProjectile)
        .Field("lifeTime", &S::lifeTime)
        .Field("lifeTimer", &S::lifeTimer)
        .Field("isPvp", &S::isPvp)
        .Field("isTimeStopped", &S::isTimeStopped)
        .Field("returning", &S::returning)
        .Field("owner", &S::owner)
        .Method("Init", &S::Init)
        .Method("StartReturn", &S::StartReturn);

    // A single entry is enough for a one-line chain. The type name also differs from the
    // "Chainsaw" text in the ProjectileType table: this one names a component, that one an enum
    // value.
    r.Add<ChainsawProjectile>("ChainsawProjectile").Field("rotateSpeed", &ChainsawProjectile::rotateSpeed);

    // Several names here also occur in PlayerController's block, among them ExplosionDamage,
    // explosionEffect and DaniarExplosion. They are separate members of separate types, so
    // changing the bomb's damage does not touch the damage of the remote-controlled blast. The PvP
    // value is even spelled differently, PvpExplosionDamage here and PVPExplosionDamage on the
    // player, so the strings cannot be swapped. The ImpulseSource entry points to a data member of
    // Bomb and not to the engine class of that name.
    r.Add<Bomb>("Bomb")
        .Field("ImpulseSource", &Bomb::ImpulseSource)
        .Field("ExplosionDamage", &Bomb::ExplosionDamage)
        .Field("PvpExplosionDamage", &Bomb::PvpExplosionDamage)
        .Field("explosionEffect", &Bomb::explosionEffect)
        .Field("UpgradeValue", &Bomb::UpgradeValue)
        .Field("DamageBonus", &Bomb::DamageBonus)
        .Field("BombSFX", &Bomb::BombSFX)
        .Field("isPvp", &Bomb::isPvp)
        .Method("Init", &Bomb::Init)
        .Method("Explode", &Bomb::Explode)
        .Method("DaniarExplosion", &Bomb::DaniarExplosion);

    // Only fields are entered, so the flight can be read or set by name but no method can be
    // called that way. The player keeps its own throw settings under travelSpeed and arcHeight.
    // The matching string for the speed on this type is plain "speed", while "arcHeight" exists on
    // both as two independent values.
    r.Add<BombArc>("BombArc")
        .Field("startPos", &BombArc::startPos)
        .Field("targetPos", &BombArc::targetPos)
        .Field("t", &BombArc::t)
        .Field("flying", &BombArc::flying)
        .Field("speed", &BombArc::speed)
        .Field("arcHeight", &BombArc::arcHeight)
        .Field("isTimeStopped", &BombArc::isTimeStopped)
        .Field("rb", &BombArc::rb);

    // The string "BonkSkill" is bound to BonkSkillFakePlayer, so here the registered name and the
    // C++ name differ. Calling "BonkSkill" by name on a Bonk runs the fake player's version, while
    // the same string on a PlayerController runs PlayerController::BonkSkill. Which one runs
    // depends on the component the call is addressed to, so searching the code for the string
    // alone is not enough before renaming either method.
    r.Add<Bonk>("Bonk")
        .Field("AttackRange", &Bonk::AttackRange)
        .Field("Damage", &Bonk::Damage)
        .Field("EnemyLayer", &Bonk::EnemyLayer)
        .Field("AttackPoint", &Bonk::AttackPoint)
        .Field("animator", &Bonk::animator)
        .Field("repeatCount", &Bonk::repeatCount)
        .Field("attackAnimName", &Bonk::attackAnimName)
        .Field("idleAnimName", &Bonk::idleAnimName)
        .Field("playerController", &Bonk::playerController)
        .Field("fakePlayer", &Bonk::fakePlayer)
        .Field("damageBonus", &Bonk::damageBonus)
        .Field("Trail", &Bonk::Trail)
        .Field("BaseballBatSFX", &Bonk::BaseballBatSFX)
        .Field("isTimeStopped", &Bonk::isTimeStopped)
        .Method("DealingDamage", &Bonk::DealingDamage)
        .Method("BonkSkill", &Bonk::BonkSkillFakePlayer);

    // Unlike Bonk, this type registers its fake-player method under its full C++ name, next to a
    // plain ThrowHat. PlayerController has a ThrowHat entry of its own and points to a PlayerShoot
    // through its BladedHat field, so "ThrowHat" also resolves according to the component it is
    // called on.
    r.Add<PlayerShoot>("PlayerShoot")
        .Field("disparado", &PlayerShoot::disparado)
        .Field("mainPlayer", &PlayerShoot::mainPlayer)
        .Field("fakePlayer", &PlayerShoot::fakePlayer)
        .Field("ThrowHatCD", &PlayerShoot::ThrowHatCD)
        .Field("throwHatTimer", &PlayerShoot::throwHatTimer)
        .Field("HatVisual", &PlayerShoot::HatVisual)
        .Field("BladedHatAS", &PlayerShoot::BladedHatAS)
        .Method("ThrowHat", &PlayerShoot::ThrowHat)
        .Method("ThrowHatFakePlayer", &PlayerShoot::ThrowHatFakePlayer);

    using A = ControllerSpinMotoAnimacion;
    // Within this class PlayerController is the name of a data member, so the entry refers to that
    // member and not to the component type. The three attack methods are registered one by one,
    // and a further combo step would need an entry of its own. DealingDamage also exists on Bonk,
    // while the player's counterpart is called NormalAttackDealingDamage.
    r.Add<A>("ControllerSpinMotoAnimacion")
        .Field("an", &A::an)
        .Field("PlayerController", &A::PlayerController)
        .Field("FakePlayer", &A::FakePlayer)
        .Method("AnimationAttack1", &A::AnimationAttack1)
        .Method("AnimationAttack2", &A::AnimationAttack2)
        .Method("AnimationAttack3", &A::AnimationAttack3)
        .Method("AnimacionMoto", &A::AnimacionMoto)
        .Method("DisableAttack", &A::DisableAttack)
        .Method("EnableAttack", &A::EnableAttack)
        .Method("DealingDamage", &A::DealingDamage)
        .Method("StopTrails", &A::StopTrails)
        .Method("StartTrails", &A::StartTrails);

    using B = ButtonCoolDownController;
    // Everything here is a field, so the overlay is wired up by name but offers no callable
    // method. The timer getters it relies on in PlayerController are not registered either, which
    // makes them reachable from C++ only. The remote control has three images to go with the
    // player's three separate timers. Their strings say BombControlRemote where the player says
    // BombRemoteController, and busMovment is spelled that way in both the string and the member.
    r.Add<B>("ButtonCoolDownController")
        .Field("busMovment", &B::busMovment)
        .Field("ShootCDFilterImage", &B::ShootCDFilterImage)
        .Field("PlayerController", &B::PlayerController)
        .Field("UIACDImage", &B::UIACDImage)
        .Field("FartCDImage", &B::FartCDImage)
        .Field("BombControlRemoteCDImage", &B::BombControlRemoteCDImage)
        .Field("BombControlRemoteCDImage2", &B::BombControlRemoteCDImage2)
        .Field("BombControlRemoteCDImage3", &B::BombControlRemoteCDImage3)
        .Field("JumpCDImage", &B::JumpCDImage)
        .Field("BonkCDImage", &B::BonkCDImage)
        .Field("PistolCDImage", &B::PistolCDImage)
        .Field("ClockCDImage", &B::ClockCDImage)
        .Field("ChainSawCDImage", &B::ChainSawCDImage)
        .Field("BombCDImage", &B::BombCDImage)
        .Field("MinigunCDImage", &B::MinigunCDImage)
        .Field("JetpackFuelImage", &B::JetpackFuelImage)
        .Field("JetpackCDImage", &B::JetpackCDImage)
        .Field("ThrowHatCDImage", &B::ThrowHatCDImage)
        .Field("hat", &B::hat)
        .Field("MiniBulletNumberSection", &B::MiniBulletNumberSection)
        .Field("MiniBulletNumberText", &B::MiniBulletNumberText)
        .Field("ChainsawText", &B::ChainsawText)
        .Field("TimeStopFX", &B::TimeStopFX);

    // Inputs such as damage, radius and hitInterval are entered together with the results, from
    // hits to lastNewHealth. The player's OnHealthChanged event has no registry entry, so these
    // recorded values are what can be looked up by name afterwards. The last two follow the order
    // of the event's arguments, old before new.
    r.Add<PlayerTestHazard>("PlayerTestHazard")
        .Field("player", &PlayerTestHazard::player)
        .Field("damage", &PlayerTestHazard::damage)
        .Field("radius", &PlayerTestHazard::radius)
        .Field("hitInterval", &PlayerTestHazard::hitInterval)
        .Field("hits", &PlayerTestHazard::hits)
        .Field("healthChangedCount", &PlayerTestHazard::healthChangedCount)
        .Field("lastOldHealth", &PlayerTestHazard::lastOldHealth)
        .Field("lastNewHealth", &PlayerTestHazard::lastNewHealth);
}

} // namespace game
