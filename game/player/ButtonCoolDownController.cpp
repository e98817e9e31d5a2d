/*
 * Copies skill timers into the fill amounts of the button images every frame. It keeps no timers
 * of its own: the values come from the bus, the player controller and the hat, and Fill turns each
 * pair into a ratio. When a bus is set, only its shot button is updated and the rest of the
 * frame's work is skipped. The time stop effect is driven by events instead, from the player's
 * clock skill and from the PvP time stop.
 */
#include "game/player/ButtonCoolDownController.h"

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerShoot.h"
#include "game/player/PvpTimeStopController.h"

namespace {
// timer / cooldown; a zero cooldown shows ready rather than dividing by zero.
void Fill(const eng::Ref<eng::Image>& image, float timer, float cooldown) {
    // Images that a scene leaves unset are passed over here, so the callers need no checks of
    // their own.
    if (!image) return;
    // A timer of 2 on a cooldown of 5 fills 0.4 of the image. With a cooldown of 0 the sign of the
    // timer decides: 0 or more fills it, below 0 empties it.
    image->SetFillAmount(cooldown != 0.f ? timer / cooldown : (timer >= 0.f ? 1.f : 0.f));
}
} // namespace

void ButtonCoolDownController::OnCreate() {
    // The controller must be set by now. One assigned later still feeds the images in OnUpdate,
    // but its clock skill events are not subscribed to.
    if (PlayerController) {
        clockStart = PlayerController->OnClockSkillStart.Subscribe([this] { ShowTimeStop(true); });
        clockEnd = PlayerController->OnClockSkillEnd.Subscribe([this] { ShowTimeStop(false); });
    }
    // The PvP events are static and need no controller, so they are subscribed to in either case.
    // They switch the same effect object as the clock skill, and the latest event decides whether
    // it shows.
    stopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef) { ShowTimeStop(true); });
    stopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] { ShowTimeStop(false); });
}

void ButtonCoolDownController::OnDestroy() {
    // The handlers capture this and their sources can outlive this component, so the subscriptions
    // must end with it.
    clockStart.Reset();
    clockEnd.Reset();
    stopStart.Reset();
    stopEnd.Reset();
}

void ButtonCoolDownController::ShowTimeStop(bool shown) {
    if (TimeStopFX) TimeStopFX->SetActive(shown);
}

void ButtonCoolDownController::OnUpdate() {
    // The bus timer counts down from ShootCD, so its image is full right after a shot and runs
    // empty as the next one comes near.
    if (const BusMovement* bus = busMovment.Get()) {
        Fill(ShootCDFilterImage, bus->GetShootCDTimer(), bus->ShootCD);
        return;
    }
    if (PlayerController) {
        const auto& p = *PlayerController;
        Fill(UIACDImage, p.GetUIATimer(), p.GetUIACD());
        Fill(FartCDImage, p.GetFartTimer(), p.GetFartCD());
        Fill(BombControlRemoteCDImage, p.GetBombRemoteControlTimer(), p.BombRemoteControllerCD);
        Fill(BombControlRemoteCDImage2, p.GetBombRemoteControlTimer2(), p.BombRemoteControllerCD2);
        Fill(BombControlRemoteCDImage3, p.GetBombRemoteControlTimer3(), p.BombRemoteControllerCD3);
        Fill(JumpCDImage, p.GetJumpTimer(), p.JumpCD);
        Fill(BonkCDImage, p.GetBonkTimer(), p.BonkSkillCD);
        Fill(PistolCDImage, p.GetPistolTimer(), p.PistolSkillCD);
        Fill(ClockCDImage, p.GetClockSkillTimer(), p.ClockSkillCD);
        Fill(ChainSawCDImage, p.GetChainsawSkillTimer(), p.ChainsawSkillCD);
        Fill(BombCDImage, p.GetBombSkillTimer(), p.BombSkillCD);
        Fill(MinigunCDImage, p.GetMiniGunTimer(), p.MinigunCD);
        // Not a cooldown but a level: the fuel left over the tank's size, so a full tank gives 1.
        Fill(JetpackFuelImage, p.GetCurrentJetpackFuel(), p.JetpackMaxFuel);
        Fill(JetpackCDImage, p.GetJetpackSkillTimer(), p.JetpackSkillCD);
        const std::string bullets = p.GetBulletLeft();
        // An empty string means there is no count to show, and the section is hidden. The text
        // keeps its last value meanwhile, and is refreshed in the same frame the section comes
        // back.
        if (MiniBulletNumberSection) MiniBulletNumberSection->SetActive(!bullets.empty());
        if (MiniBulletNumberText && !bullets.empty()) MiniBulletNumberText->text = bullets;
    }
    // The hat keeps its own timer, so its button works even without a player controller.
    if (hat) Fill(ThrowHatCDImage, hat->GetThrowHatTimer(), hat->ThrowHatCD);
    if (ChainsawText && PlayerController) {
        char buffer[32];
        // %g drops trailing zeros: 5.0 shows as 5 and 2.5 as 2.5. It prints at most six
        // significant digits, which fits the buffer with room to spare.
        std::snprintf(buffer, sizeof buffer, "%g", double(PlayerController->ChainSawTime));
        ChainsawText->text = buffer;
    }
}

void ButtonCoolDownController::Register(eng::TypeRegistry& registry) {
    using B = ButtonCoolDownController;
    registry.Add<B>("ButtonCoolDownController")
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
}
