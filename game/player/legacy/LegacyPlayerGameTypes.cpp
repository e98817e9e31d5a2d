/*
 * Registers the older chapters' components under the string names by which scenes and by-name
 * calls reach them. RegisterLegacyPlayerGameTypes is the entry point; small templates add the
 * members that several types have in common, and each type's own members are chained onto the
 * builder they return or are handed. The strings are the contract: LegacyCalls::CallByName
 * compares type names as text, so a changed string breaks its users without a compile error, while
 * a misspelled member pointer does fail to compile.
 */
#include "game/player/legacy/LegacyPlayerGameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/legacy/AnimGiroControl.h"
#include "game/player/legacy/BarraCarga.h"
#include "game/player/legacy/FPSController.h"
#include "game/player/legacy/FartController.h"
#include "game/player/legacy/FartControllerSombrero.h"
#include "game/player/legacy/FartMotocierraController.h"
#include "game/player/legacy/HealthController.h"
#include "game/player/legacy/HealthMotocierra.h"
#include "game/player/legacy/HealthSombreroController.h"
#include "game/player/legacy/LlaveControlador.h"
#include "game/player/legacy/Medikit.h"
#include "game/player/legacy/MedikitMotocierra.h"
#include "game/player/legacy/MensajeResorte.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/MovementSombrero.h"
#include "game/player/legacy/MuerteController.h"
#include "game/player/legacy/MuerteMotocierraController.h"
#include "game/player/legacy/MuerteSombreroController.h"
#include "game/player/legacy/NaftaCartel.h"
#include "game/player/legacy/NaftaMotocierra.h"
#include "game/player/legacy/PlataController.h"
#include "game/player/legacy/ProximityActivate.h"
#include "game/player/legacy/PruebaMovementRB.h"
#include "game/player/legacy/Ringer.h"
#include "game/player/legacy/SimpleCameraFollow.h"
#include "game/player/legacy/SimpleCharacterMotor.h"
#include "game/player/legacy/SombreroHector.h"
#include "game/player/legacy/SpawnEffect.h"
#include "game/player/legacy/SombreroMotocierra.h"
#include "game/player/legacy/animController.h"
#include "game/player/legacy/medikitSoMBRERO.h"
#include "game/player/legacy/plataComponentes.h"

namespace game {
namespace {

// Adds a chapter controller with the members every such controller has and returns the builder so
// that the caller can append its own. The list repeats the one in LegacyMovement::Shared and does
// not call it, so a member added there does not show up here by itself.
template <class T> eng::TypeBuilder<T> AddMovement(const char* name) {
    auto b = eng::TypeRegistry::Global().Add<T>(name);
    // The list mixes settings with running state. LegacyMovement::OnStart resets jump, the four
    // countdowns, health, plata, llave, cienPesos and girando, so values stored for those are lost
    // at start; speeds, cooldowns, damage and effects keep theirs.
    b.Field("movementSpeed", &T::movementSpeed)
        .Field("rotationSpeed", &T::rotationSpeed)
        .Field("frontCheckDistance", &T::frontCheckDistance)
        .Field("jump", &T::jump)
        .Field("jumpForce", &T::jumpForce)
        .Field("isGrounded", &T::isGrounded)
        .Field("horizontal", &T::horizontal)
        .Field("vertical", &T::vertical)
        .Field("JumpCD", &T::JumpCD)
        .Field("Skill1CD", &T::Skill1CD)
        .Field("Skill2CD", &T::Skill2CD)
        .Field("Skill3CD", &T::Skill3CD)
        .Field("jumpTimer", &T::jumpTimer)
        .Field("skill1Timer", &T::skill1Timer)
        .Field("skill2Timer", &T::skill2Timer)
        .Field("skill3Timer", &T::skill3Timer)
        .Field("UIADamage", &T::UIADamage)
        .Field("ExplosionDamage", &T::ExplosionDamage)
        .Field("FartStunRange", &T::FartStunRange)
        .Field("pedoAct", &T::pedoAct)
        .Field("girando", &T::girando)
        .Field("health", &T::health)
        .Field("plata", &T::plata)
        .Field("llave", &T::llave)
        .Field("cienPesos", &T::cienPesos)
        .Field("explosionEffect", &T::explosionEffect)
        .Field("fartEffect", &T::fartEffect)
        .Field("someSound", &T::someSound)
        .Field("pedo", &T::pedo)
        .Field("golpe", &T::golpe)
        .Method("Skill1", &T::Skill1)
        .Method("Skill2", &T::Skill2)
        .Method("Skill3", &T::Skill3)
        .Method("Jump", &T::Jump);
    // The results of the chain above are dropped; b itself carries the registration on to the
    // caller.
    return b;
}

// Extends a controller that AddMovement has already added, which is why it takes a builder and no
// name. Calling Add here would register the type a second time. The members are those of
// LegacyHatMovement::Shared.
template <class T> void AddHatMovement(eng::TypeBuilder<T>& b) {
    b.Field("sombrero", &T::sombrero)
        .Field("projectile", &T::projectile)
        .Field("sangrar", &T::sangrar)
        .Field("lanzarSombrero", &T::lanzarSombrero)
        .Method("LanzarSombrero", &T::LanzarSombrero)
        .Method("DevolverSombrero", &T::DevolverSombrero)
        .Method("Sangrar", &T::Sangrar);
}

// Complete in itself: both hat buttons expose the same members, so no builder is returned. In
// LegacyHatButton a stored throwHatTimer does count, since start leaves it alone: 5 would delay
// the first throw by 5 s. A stored hector is replaced at start whenever obj resolves.
template <class T> void AddHatButton(const char* name) {
    eng::TypeRegistry::Global()
        .Add<T>(name)
        .Field("obj", &T::obj)
        .Field("hector", &T::hector)
        .Field("ThrowHatCD", &T::ThrowHatCD)
        .Field("throwHatTimer", &T::throwHatTimer)
        .Field("disparado", &T::disparado)
        .Method("ThrowHat", &T::ThrowHat);
}

// For components that find the hero through a field named obj. The builder comes back for further
// fields; callers with none simply drop it.
template <class T> eng::TypeBuilder<T> AddWithHero(const char* name) {
    auto b = eng::TypeRegistry::Global().Add<T>(name);
    b.Field("obj", &T::obj);
    return b;
}

// The death screens name their hero field jugador instead of obj, so AddWithHero does not fit
// them.
template <class T> void AddDeathScreen(const char* name) {
    eng::TypeRegistry::Global()
        .Add<T>(name)
        .Field("jugador", &T::jugador)
        .Field("customImage", &T::customImage)
        .Field("customText", &T::customText);
}

} // namespace

// r serves the types that have no helper; the helpers fetch the same global registry themselves,
// so both routes fill one table.
void RegisterLegacyPlayerGameTypes() {
    auto& r = eng::TypeRegistry::Global();

    // controllers
    AddMovement<Movement>("Movement").Field("animGiroControl", &Movement::animGiroControl);
    // Kept in a named variable because AddHatMovement takes a non-const reference, to which the
    // temporary returned by AddMovement could not bind. Movement above needs no hat members and
    // chains directly.
    auto sombrero = AddMovement<MovementSombrero>("MovementSombrero");
    AddHatMovement(sombrero);
    // Left out of AddMovement because MovementMotocierra does not register it; a field listed
    // there must exist in all three controllers.
    sombrero.Field("animGiroControl", &MovementSombrero::animGiroControl);
    auto moto = AddMovement<MovementMotocierra>("MovementMotocierra");
    AddHatMovement(moto);
    // Members found only on this controller. Skill4 is added here because AddMovement stops at the
    // three skills and the jump that the chapters share.
    moto.Field("obj", &MovementMotocierra::obj)
        .Field("NoOfAttack", &MovementMotocierra::NoOfAttack)
        .Field("nafta", &MovementMotocierra::nafta)
        .Field("motocierra", &MovementMotocierra::motocierra)
        .Method("Skill4", &MovementMotocierra::Skill4);

    // companions
    AddHatButton<SombreroHector>("SombreroHector");
    // Same members as SombreroHector under another name, so a change to AddHatButton reaches both.
    AddHatButton<SombreroMotocierra>("SombreroMotocierra");
    r.Add<AnimGiroControl>("AnimGiroControl")
        .Field("time", &AnimGiroControl::time)
        .Field("timer", &AnimGiroControl::timer)
        .Field("time2", &AnimGiroControl::time2)
        .Field("timer2", &AnimGiroControl::timer2)
        .Field("girarActivable", &AnimGiroControl::girarActivable)
        .Field("girando", &AnimGiroControl::girando)
        .Field("anim", &AnimGiroControl::anim)
        .Method("UIA", &AnimGiroControl::UIA);
    // The lower-case first letter is part of the registered name; a text lookup for AnimController
    // would not match it.
    r.Add<animController>("animController").Field("anim", &animController::anim);
    r.Add<Ringer>("Ringer")
        .Field("someSound", &Ringer::someSound)
        .Field("Woosh", &Ringer::Woosh)
        .Field("time", &Ringer::time)
        .Field("timer", &Ringer::timer);
    r.Add<SimpleCameraFollow>("SimpleCameraFollow").Field("character", &SimpleCameraFollow::character);
    // Registered by name alone, with no fields or methods exposed.
    r.Add<FPSController>("FPSController");
    r.Add<SimpleCharacterMotor>("SimpleCharacterMotor")
        .Field("cameraPivot", &SimpleCharacterMotor::cameraPivot)
        .Field("walkSpeed", &SimpleCharacterMotor::walkSpeed)
        .Field("runSpeed", &SimpleCharacterMotor::runSpeed)
        .Field("gravity", &SimpleCharacterMotor::gravity)
        .Field("movementAcceleration", &SimpleCharacterMotor::movementAcceleration)
        .Field("lookSpeed", &SimpleCharacterMotor::lookSpeed)
        .Field("invertY", &SimpleCharacterMotor::invertY);
    r.Add<PruebaMovementRB>("PruebaMovementRB")
        .Field("horizRange", &PruebaMovementRB::horizRange)
        .Field("vertiRange", &PruebaMovementRB::vertiRange)
        .Field("speed", &PruebaMovementRB::speed)
        .Field("Yspeed", &PruebaMovementRB::Yspeed)
        .Field("rotSmoothTime", &PruebaMovementRB::rotSmoothTime)
        .Field("currentRot", &PruebaMovementRB::currentRot)
        .Field("rotVel", &PruebaMovementRB::rotVel);

    // HUD texts
    AddWithHero<HealthController>("HealthController").Field("vidaCartel", &HealthController::vidaCartel);
    AddWithHero<HealthSombreroController>("HealthSombreroController")
        .Field("vidaCartel", &HealthSombreroController::vidaCartel);
    // The only health text here with a second text field, naftaCartel, beside the usual
    // vidaCartel.
    AddWithHero<HealthMotocierra>("HealthMotocierra")
        .Field("vidaCartel", &HealthMotocierra::vidaCartel)
        .Field("naftaCartel", &HealthMotocierra::naftaCartel);
    AddWithHero<NaftaCartel>("NaftaCartel").Field("motocartel", &NaftaCartel::motocartel);
    AddWithHero<PlataController>("PlataController").Field("plataCartel", &PlataController::plataCartel);
    AddWithHero<FartController>("FartController").Field("rojo", &FartController::rojo);
    AddWithHero<FartControllerSombrero>("FartControllerSombrero").Field("rojo", &FartControllerSombrero::rojo);
    AddWithHero<FartMotocierraController>("FartMotocierraController").Field("rojo", &FartMotocierraController::rojo);
    AddWithHero<MensajeResorte>("MensajeResorte").Field("msg", &MensajeResorte::msg);

    // pickups
    AddWithHero<Medikit>("Medikit");
    // Like Medikit above, this needs nothing but obj, so the returned builder is discarded.
    // LegacyPickup accepts an empty obj and then takes the controller from whoever touches it.
    AddWithHero<medikitSoMBRERO>("medikitSoMBRERO");
    AddWithHero<MedikitMotocierra>("MedikitMotocierra");
    AddWithHero<NaftaMotocierra>("NaftaMotocierra");
    AddWithHero<plataComponentes>("plataComponentes")
        .Field("cantidad", &plataComponentes::cantidad)
        .Field("caChing", &plataComponentes::caChing);
    AddWithHero<LlaveControlador>("LlaveControlador").Field("llaveRuido", &LlaveControlador::llaveRuido);

    // death screens and the charge bar
    AddDeathScreen<MuerteController>("MuerteController");
    AddDeathScreen<MuerteSombreroController>("MuerteSombreroController");
    AddDeathScreen<MuerteMotocierraController>("MuerteMotocierraController");
    // useBarra is registered as a method so that it can be invoked by its name, as the skill
    // buttons are.
    r.Add<BarraCarga>("BarraCarga")
        .Field("barra", &BarraCarga::barra)
        .Field("currentBarra", &BarraCarga::currentBarra)
        .Method("useBarra", &BarraCarga::useBarra);

    // base display components any scene may hold
    r.Add<ProximityActivate>("ProximityActivate")
        .Field("distanceActivator", &ProximityActivate::distanceActivator)
        .Field("lookAtActivator", &ProximityActivate::lookAtActivator)
        .Field("activator", &ProximityActivate::activator)
        .Field("distance", &ProximityActivate::distance)
        .Field("activeState", &ProximityActivate::activeState)
        .Field("target", &ProximityActivate::target)
        .Field("infoPanel", &ProximityActivate::infoPanel)
        .Field("infoIcon", &ProximityActivate::infoIcon)
        .Field("lookAtCamera", &ProximityActivate::lookAtCamera)
        .Field("enableInfoPanel", &ProximityActivate::enableInfoPanel);
    r.Add<SpawnEffect>("SpawnEffect")
        .Field("spawnEffectTime", &SpawnEffect::spawnEffectTime)
        .Field("pause", &SpawnEffect::pause)
        .Field("fadeIn", &SpawnEffect::fadeIn);
}

} // namespace game
