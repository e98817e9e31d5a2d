/*
 * Describes the avatar components to the global type registry: the wheelchair and character
 * models, the bus, the assembly that loads them, and the wheel, sound and display helpers. An
 * entry ties strings to member pointers, so fields and methods can be found by name at run time.
 * No component is created here. The strings stand apart from the C++ identifiers, so renaming a
 * member leaves its registered name as it was. The bus and the assembly also carry an order
 * number, because one depends on the other's first frame.
 */
#include "game/player/AvatarGameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/BusMovement.h"
#include "game/player/BusMuerte.h"
#include "game/player/Character.h"
#include "game/player/HealthBusController.h"
#include "game/menus/MenuLoadEquipment.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/ReloadController.h"
#include "game/player/RuedasSonido.h"
#include "game/player/WheelChair.h"
#include "game/player/WheelChairSFX.h"
#include "game/player/WheelChairTrail.h"
#include "game/player/rueda1Controlador.h"
#include "game/player/rueda2Controllador.h"

namespace game {

void RegisterAvatarGameTypes() {
    // A reference, so that the entries below go into the one shared registry.
    auto& r = eng::TypeRegistry::Global();

    // The equipment positions are registered as separate fields, so a new kind of equipment with
    // its own mount needs both a member and a line here. TurnAllTrails is the one operation of the
    // chair that can be called by name.
    r.Add<WheelChair>("WheelChair")
        .Field("CharacterSpawnPos", &WheelChair::CharacterSpawnPos)
        .Field("WheelChairMeshRenderers", &WheelChair::WheelChairMeshRenderers)
        .Field("BaseballBatPos", &WheelChair::BaseballBatPos)
        .Field("PistolPos", &WheelChair::PistolPos)
        .Field("JetpackPos", &WheelChair::JetpackPos)
        .Field("BombPos", &WheelChair::BombPos)
        .Field("MinigunPos", &WheelChair::MinigunPos)
        .Field("ChainsawPos", &WheelChair::ChainsawPos)
        .Field("BombRemoteControlPos", &WheelChair::BombRemoteControlPos)
        .Field("WheelChairTrails", &WheelChair::WheelChairTrails)
        .Method("TurnAllTrails", &WheelChair::TurnAllTrails);

    // Data only: this entry offers no method to call by name. The string "Character" is used again
    // below as a field of BusMovement, which does not clash, since a field name belongs to its
    // type.
    r.Add<Character>("Character")
        .Field("skinnedMeshRenderer", &Character::skinnedMeshRenderer)
        .Field("HatPos", &Character::HatPos)
        .Field("ClockPos", &Character::ClockPos);

    // The bus's first frame loads the loadout the assembly's build then shows; both run before the
    // player controller (order 100), whose first frame reads what the build handed it.
    using B = BusMovement;
    // Tuning values such as ShootCD are registered next to changing ones such as shootCDTimer, so
    // both can be reached by name. Character, WheelChair, TakeDamage, Heal and UpdateEquipment are
    // also names that ArenaBotCalls.h declares for FakePlayer; the type name tells the two apart,
    // so a change to one of them here does not carry over to the bot.
    r.Add<B>("BusMovement")
        .Order(40)
        .Field("_speed", &B::_speed)
        .Field("_rb", &B::_rb)
        .Field("horizontal", &B::horizontal)
        .Field("projectile", &B::projectile)
        .Field("ShootCD", &B::ShootCD)
        .Field("shootCDTimer", &B::shootCDTimer)
        .Field("BulletSpawnPoint1", &B::BulletSpawnPoint1)
        .Field("BulletSpawnPoint2", &B::BulletSpawnPoint2)
        .Field("ShootFX1", &B::ShootFX1)
        .Field("ShootFX2", &B::ShootFX2)
        .Field("currentSpawnPointIndex", &B::currentSpawnPointIndex)
        .Field("disparo", &B::disparo)
        .Field("ImpulseSourcePistol", &B::ImpulseSourcePistol)
        .Field("RecoilPistolBackwardForce", &B::RecoilPistolBackwardForce)
        .Field("RecoilPistolUpwardForce", &B::RecoilPistolUpwardForce)
        .Field("DamageBonus", &B::DamageBonus)
        .Field("health", &B::health)
        .Field("MaxHp", &B::MaxHp)
        .Field("HitSFX", &B::HitSFX)
        .Field("DieSFX", &B::DieSFX)
        .Field("playerInvincible", &B::playerInvincible)
        .Field("EquipmentModelList", &B::EquipmentModelList)
        .Field("unlockedEquipmentList", &B::unlockedEquipmentList)
        .Field("LockedEquipment", &B::LockedEquipment)
        .Field("LockedEquipmentName", &B::LockedEquipmentName)
        .Field("Character", &B::Character)
        .Field("WheelChair", &B::WheelChair)
        .Method("ShootProjectile", &B::ShootProjectile)
        .Method("DispararMisil", &B::DispararMisil)
        .Method("TakeDamage", &B::TakeDamage)
        .Method("Heal", &B::Heal)
        .Method("UpdateMaxHp", &B::UpdateMaxHp)
        .Method("KillPlayer", &B::KillPlayer)
        .Method("PlayDieSFX", &B::PlayDieSFX)
        .Method("LoadEquipped", &B::LoadEquipped)
        .Method("UpdateSkillButtons", &B::UpdateSkillButtons)
        .Method("UpdateEquipment", &B::UpdateEquipment);

    using L = LoadWheelChairNCharacter;
    // The 50 must stay above the bus's 40 and below the player controller's 100. At 30, for
    // example, the build would run before the loadout was loaded and show stale or empty
    // equipment.
    r.Add<L>("LoadWheelChairNCharacter")
        .Order(50)
        .Field("IsRandom", &L::IsRandom)
        .Field("RandomIndex", &L::RandomIndex)
        .Field("WheelChairSpawnPoint", &L::WheelChairSpawnPoint)
        .Field("CharacterSpawnPoint", &L::CharacterSpawnPoint)
        .Field("WheelChairHolder", &L::WheelChairHolder)
        .Field("CharacterHolder", &L::CharacterHolder)
        .Field("MenuLoadEquipment", &L::MenuLoadEquipment)
        .Field("currentWheelChairName", &L::currentWheelChairName)
        .Field("currentCharacterName", &L::currentCharacterName)
        .Field("currentCharacter", &L::currentCharacter)
        .Method("LoadWheelChairAndSkin", &L::LoadWheelChairAndSkin);

    // No order is given from here on, so this table promises nothing about when these types run
    // their first frame relative to the bus or the assembly.
    r.Add<WheelChairSFX>("WheelChairSFX")
        .Field("IsRacingLevel", &WheelChairSFX::IsRacingLevel)
        .Field("IsInMainmenu", &WheelChairSFX::IsInMainmenu)
        .Field("IsBoss", &WheelChairSFX::IsBoss)
        .Field("WheelChairLoopSFX", &WheelChairSFX::WheelChairLoopSFX)
        .Field("fadeSpeed", &WheelChairSFX::fadeSpeed)
        .Field("targetVolume", &WheelChairSFX::targetVolume);

    r.Add<WheelChairTrail>("WheelChairTrail").Field("RacingPosZ", &WheelChairTrail::RacingPosZ);

    // IsRacingLevel, IsInMainmenu and IsBoss repeat names from WheelChairSFX but are separate
    // members, so setting them on one component does not set them on the other.
    r.Add<rueda1Controlador>("rueda1Controlador")
        .Field("rotateSpeed", &rueda1Controlador::rotateSpeed)
        .Field("IsRacingLevel", &rueda1Controlador::IsRacingLevel)
        .Field("IsInMainmenu", &rueda1Controlador::IsInMainmenu)
        .Field("IsBoss", &rueda1Controlador::IsBoss)
        .Field("isTimeStop", &rueda1Controlador::isTimeStop);

    // Spelled with a double l, unlike rueda1Controlador above. A lookup by string has to use the
    // exact spelling of each.
    r.Add<rueda2Controllador>("rueda2Controllador").Field("anim", &rueda2Controllador::anim);
    r.Add<RuedasSonido>("RuedasSonido").Field("rueda", &RuedasSonido::rueda);

    // Only references and data are exposed; whatever this component does cannot be started by name
    // through this entry.
    r.Add<BusMuerte>("BusMuerte")
        .Field("customImage", &BusMuerte::customImage)
        .Field("customText", &BusMuerte::customText)
        .Field("jugador", &BusMuerte::jugador)
        .Field("hector", &BusMuerte::hector);

    // This health is the component's own member, not the one registered for BusMovement, and
    // registering both creates no link between them.
    r.Add<HealthBusController>("HealthBusController")
        .Field("obj", &HealthBusController::obj)
        .Field("health", &HealthBusController::health)
        .Field("vidaCartel", &HealthBusController::vidaCartel);

    // Reload is registered as a field, not a method, so it can be read or set by name but not
    // called as an operation.
    r.Add<ReloadController>("ReloadController")
        .Field("obj", &ReloadController::obj)
        .Field("hector", &ReloadController::hector)
        .Field("Reload", &ReloadController::Reload);
}

} // namespace game
