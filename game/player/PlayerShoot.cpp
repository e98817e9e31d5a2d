/*
 * Throws the bladed hat for the player or for a bot and keeps either from throwing again too soon.
 * The two entry points differ in their owner and its checks, then share Thrown, which starts the
 * HatOut routine and plays the sound. Two guards run side by side: disparado, cleared by the
 * routine, and throwHatTimer, counted down in OnUpdate.
 */
#include "game/player/PlayerShoot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/Renderer.h"
#include "game/core/PauseMenu.h"
#include "game/arena/FakePlayer.h"
#include "game/player/PlayerController.h"

void PlayerShoot::OnUpdate() {
    // Counting stops at the first value below zero, which means ready; exactly 0 still blocks a
    // throw.
    if (throwHatTimer >= 0.f) throwHatTimer -= world().time().deltaTime;
}

void PlayerShoot::ThrowHat() {
    // The stun is not tested here.
    if (disparado || PauseMenu::gameIsPaused || throwHatTimer >= 0.f || !mainPlayer) return;
    if (mainPlayer->IsBonking() || mainPlayer->IsTimeStopped) return;
    mainPlayer->KungLaoHatSkill();
    Thrown();
    throwHatTimer = ThrowHatCD;
}

void PlayerShoot::ThrowHatFakePlayer() {
    if (disparado || PauseMenu::gameIsPaused || throwHatTimer >= 0.f || !fakePlayer) return;
    auto bot = fakePlayer->GetComponent<FakePlayer>();
    if (!bot || bot->IsBonking || bot->IsTimeStopped) return;
    bot->KungLaoHatSkill();
    Thrown();
    // With ThrowHatCD at 10 the bot waits 10 to 15 s, though its worn hat is shown again after 10.
    throwHatTimer = eng::Random::Range(ThrowHatCD, ThrowHatCD + 5.f);
}

void PlayerShoot::Thrown() {
    StartRoutine(HatOut());
    if (BladedHatAS) BladedHatAS->Play();
}

eng::Routine PlayerShoot::HatOut() {
    if (HatVisual) HatVisual->SetEnabled(false);
    disparado = true;
    co_await eng::Seconds{ThrowHatCD};
    if (HatVisual) HatVisual->SetEnabled(true);
    disparado = false;
}

void PlayerShoot::Register(eng::TypeRegistry& registry) {
    registry.Add<PlayerShoot>("PlayerShoot")
        .Field("disparado", &PlayerShoot::disparado)
        .Field("mainPlayer", &PlayerShoot::mainPlayer)
        .Field("fakePlayer", &PlayerShoot::fakePlayer)
        .Field("ThrowHatCD", &PlayerShoot::ThrowHatCD)
        .Field("throwHatTimer", &PlayerShoot::throwHatTimer)
        .Field("HatVisual", &PlayerShoot::HatVisual)
        .Field("BladedHatAS", &PlayerShoot::BladedHatAS)
        .Method("ThrowHat", &PlayerShoot::ThrowHat)
        .Method("ThrowHatFakePlayer", &PlayerShoot::ThrowHatFakePlayer);
}
