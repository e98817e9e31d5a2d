/*
 * Turns each health change into the text, the bar's fill and the white trail behind it. The
 * player's and the bus's events both end in OnHealthChanged, which moves the bar at once and
 * leaves the trail after a loss to a routine. At most one such routine runs, and its handle
 * doubles as the sign that the trail is busy: a loss restarts it, while a gain either changes its
 * target or, when idle, moves the trail directly.
 */
#include "game/missions/HealthUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerController.h"

void HealthUI::OnCreate() {
    auto relay = [this](float oldHp, float newHp) { OnHealthChanged(oldHp, newHp); };
    if (PlayerController) playerHealth = PlayerController->OnHealthChanged.Subscribe(relay);
    if (PlayerControllerBuss) busHealth = PlayerControllerBuss->OnHealthChanged.Subscribe(relay);
}

// The relays capture this component, so they must be gone before it is, or a later health change
// would call into a dead object.
void HealthUI::OnDestroy() {
    playerHealth.Reset();
    busHealth.Reset();
}

// A deactivated object drops its routines, so the handle must not outlive them.
void HealthUI::OnDisable() { whiteRoutine = {}; }

// Until the first change the text shows the default maximum, whatever the real one is.
void HealthUI::OnStart() {
    if (healthText) healthText->text = "HP: 100/100";
}

// The player's maximum goes before the bus's. With neither set 100 stands in, so 40 health fills
// 0.4 of the bar.
float HealthUI::MaxHealth() const {
    if (PlayerController) return float(PlayerController->MaxHp);
    if (PlayerControllerBuss) return float(PlayerControllerBuss->MaxHp);
    return 100.f;
}

void HealthUI::OnHealthChanged(float oldHp, float newHp) {
    const float max = MaxHealth();
    if (healthText) {
        const int maxShown = PlayerController ? PlayerController->MaxHp : PlayerControllerBuss ? PlayerControllerBuss->MaxHp : 100;
        // Rounded up, so 0.2 health still reads as 1 and the text shows 0 only when nothing is
        // left.
        healthText->text = "HP: " + std::to_string(static_cast<long long>(std::ceil(newHp))) + "/" + std::to_string(maxShown);
    }
    const float fill = newHp / max;
    if (Slider) Slider->SetFillAmount(fill);
    if (Has3DHealthBar && Slider3D) Slider3D->SetFillAmount(fill);

    // A drop from 100 to 70 out of 100 compares 0.7 with 1.0 and starts the trail; an unchanged
    // value counts as no loss.
    if (fill < oldHp / max) {
        StartWhiteHpDelay(fill);
    } else if (whiteRoutine) {
        targetWhiteFill = fill;   // taken by the routine while it is still waiting
    } else {
        ShowWhiteFill(fill);
    }
}

void HealthUI::StartWhiteHpDelay(float targetFill) {
    // A second hit during the wait starts the wait again. After 1.0 to 0.7 and then 0.5, the trail
    // is still at 1.0 and later runs to 0.5 in one go.
    if (whiteRoutine) StopRoutine(whiteRoutine);
    whiteRoutine = {};
    targetWhiteFill = targetFill;
    if (!gameObject().ActiveInHierarchy()) {   // no routine can run here: the trail just jumps
        ShowWhiteFill(targetFill);
        return;
    }
    whiteRoutine = StartRoutine(WhiteHpRoutine());
}

void HealthUI::ShowWhiteFill(float fill) {
    currentWhiteFill = fill;
    if (WhiteSlider) WhiteSlider->SetFillAmount(fill);
    if (Has3DHealthBar && WhiteSlider3D) WhiteSlider3D->SetFillAmount(fill);
}

eng::Routine HealthUI::WhiteHpRoutine() {
    co_await eng::Seconds{whiteDelay};
    const float from = currentWhiteFill;
    const float to = targetWhiteFill;
    float t = 0.f;
    while (t < whiteLerpDuration) {
        t += world().time().deltaTime;
        // Halfway through, at 0.25 of 0.5 s, a trail from 1.0 to 0.7 stands at 0.85. The cap keeps
        // a long last frame from carrying it past the target.
        ShowWhiteFill(from + (to - from) * std::min(t / whiteLerpDuration, 1.f));
        co_await eng::NextFrame{};
    }
    // With a duration of 0 the loop is skipped and this line alone moves the trail.
    ShowWhiteFill(to);
    // Marks the trail idle. With the old handle left in place, the next gain would only store a
    // target that no routine reads.
    whiteRoutine = {};
}

void HealthUI::Register(eng::TypeRegistry& registry) {
    registry.Add<HealthUI>("HealthUI")
        .Field("PlayerController", &HealthUI::PlayerController)
        .Field("PlayerControllerBuss", &HealthUI::PlayerControllerBuss)
        .Field("FakePlayer", &HealthUI::FakePlayer)
        .Field("healthText", &HealthUI::healthText)
        .Field("Slider", &HealthUI::Slider)
        .Field("WhiteSlider", &HealthUI::WhiteSlider)
        .Field("Has3DHealthBar", &HealthUI::Has3DHealthBar)
        .Field("Slider3D", &HealthUI::Slider3D)
        .Field("WhiteSlider3D", &HealthUI::WhiteSlider3D)
        .Field("whiteDelay", &HealthUI::whiteDelay)
        .Field("whiteLerpDuration", &HealthUI::whiteLerpDuration)
        .Field("currentWhiteFill", &HealthUI::currentWhiteFill)
        .Field("targetWhiteFill", &HealthUI::targetWhiteFill)
        .Method("StartWhiteHpDelay", &HealthUI::StartWhiteHpDelay);
}
