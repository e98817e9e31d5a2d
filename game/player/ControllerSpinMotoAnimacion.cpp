/*
 * Sits between an avatar's animator and whoever owns the avatar. Skills call in to start a state
 * by name, and animation events call in to set the attack flag, deal the damage or switch the
 * trails. Each relay goes to the player when that reference is set, otherwise to the bot, and does
 * nothing when neither is there.
 */
#include "game/player/ControllerSpinMotoAnimacion.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "game/arena/FakePlayer.h"
#include "game/player/PlayerController.h"

::FakePlayer* ControllerSpinMotoAnimacion::Bot() const {
    // The reference names the bot's object, so the component is looked up on every call; an object
    // without one gives nullptr, which the callers test.
    return FakePlayer ? FakePlayer->GetComponent<::FakePlayer>().Get() : nullptr;
}

void ControllerSpinMotoAnimacion::PlayState(const char* state) {
    if (an) an->Play(state);
}
void ControllerSpinMotoAnimacion::AnimationAttack1() { PlayState("Attack1"); }
void ControllerSpinMotoAnimacion::AnimationAttack2() { PlayState("Attack2"); }
void ControllerSpinMotoAnimacion::AnimationAttack3() { PlayState("Attack3"); }
void ControllerSpinMotoAnimacion::AnimacionMoto() { PlayState("MotocierraHector"); }

void ControllerSpinMotoAnimacion::SetAttacking(bool on) {
    // The player wins if both owners are set; the bot is not told as well.
    if (PlayerController) PlayerController->IsAttacking = on;
    else if (FakePlayer)
        if (auto* bot = Bot()) bot->IsAttacking = on;
}
// Disabling raises IsAttacking and enabling clears it, so the flag stays up between the two
// events.
void ControllerSpinMotoAnimacion::DisableAttack() { SetAttacking(true); }
void ControllerSpinMotoAnimacion::EnableAttack() { SetAttacking(false); }

void ControllerSpinMotoAnimacion::DealingDamage() {
    if (PlayerController) PlayerController->NormalAttackDealingDamage();
    else if (FakePlayer)
        if (auto* bot = Bot()) bot->DealDamage();
}

void ControllerSpinMotoAnimacion::Trails(bool on) {
    if (PlayerController) PlayerController->TurnWheelChairTrails(on);
    else if (FakePlayer)
        if (auto* bot = Bot()) bot->TurnWheelChairTrails(on);
}
void ControllerSpinMotoAnimacion::StopTrails() { Trails(false); }
void ControllerSpinMotoAnimacion::StartTrails() { Trails(true); }

void ControllerSpinMotoAnimacion::Register(eng::TypeRegistry& registry) {
    using A = ControllerSpinMotoAnimacion;
    // Lookup by name uses these strings, so renaming a method must not change its string.
    registry.Add<A>("ControllerSpinMotoAnimacion")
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
}
