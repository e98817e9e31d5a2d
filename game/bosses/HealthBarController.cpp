/*
 * Drives a boss health bar from events: OnCreate picks the boss on obj through a table of boss
 * kinds, OnEnable subscribes to its health changes, and each change updates the text and both
 * fills. The front fill jumps to the new value, while the white one waits and then slides down to
 * it. OnCreate has to run before OnEnable, which needs the tracked boss. The trail handle tells
 * whether a slide is pending or running, and so decides how a rise in health is shown.
 */
#include "game/bosses/HealthBarController.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/WheelChairBoss.h"

// One kind of boss with its type erased, so the bar can treat unrelated classes alike. health and
// subscribe cast without a check: give them only a component found by the same row.
struct HealthBarController::BarBoss {
    eng::Component* (*find)(HealthBarController&, const eng::GameObject&);   // also stores it on the bar
    float (*health)(const eng::Component&);
    eng::Subscription (*subscribe)(eng::Component&, std::function<void(float, float)>);
    float startingHealth;
    std::string_view maxText;
};

namespace {
using Bar = HealthBarController;

// Builds a table row from member pointers; the lambdas capture nothing, which lets them convert to
// plain function pointers.
template <class T, eng::Ref<T> Bar::*field, auto health, auto event>
constexpr Bar::BarBoss Row(float startingHealth, std::string_view maxText) {
    return {[](Bar& bar, const eng::GameObject& object) -> eng::Component* {
                bar.*field = object.GetComponent<T>();
                return (bar.*field).Get();
            },
            [](const eng::Component& c) -> float { return static_cast<const T&>(c).*health; },
            [](eng::Component& c, std::function<void(float, float)> handler) {
                return (static_cast<T&>(c).*event).Subscribe(std::move(handler));
            },
            startingHealth, maxText};
}

// The order decides which boss a bar follows when its object holds several.
const std::array<Bar::BarBoss, 5> kBarBosses{{
    Row<BossScript, &Bar::bossHealth, &BossScript::Health, &BossScript::OnHealthChanged>(100.f, "/100"),
    Row<HatBoss, &Bar::hatBoss, &HatBoss::health, &HatBoss::OnHealthChanged>(200.f, "/200"),
    Row<MotocierraBoss, &Bar::motocierraBoss, &MotocierraBoss::health, &MotocierraBoss::OnHealthChanged>(500.f, "/500"),
    Row<AutoAtaque, &Bar::autoAtaque, &AutoAtaque::health, &AutoAtaque::OnHealthChanged>(160.f, "/160"),
    Row<WheelChairBoss, &Bar::wheelChairBoss, &WheelChairBoss::health, &WheelChairBoss::OnHealthChanged>(1000.f, "/1000"),
}};

// %g drops trailing zeros: 100 gives "100" and 87.5 gives "87.5".
std::string General(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}
} // namespace

void HealthBarController::Register(eng::TypeRegistry& registry) {
    using H = HealthBarController;
    registry.Add<H>("HealthBarController")
        .Field("obj", &H::obj)
        .Field("SlicedFilledImage", &H::SlicedFilledImage)
        .Field("SlicedWhiteFilledImage", &H::SlicedWhiteFilledImage)
        .Field("HpText", &H::HpText)
        .Field("whiteDelay", &H::whiteDelay)
        .Field("whiteLerpDuration", &H::whiteLerpDuration)
        .Field("StartingHealth", &H::StartingHealth)
        .Field("targetWhiteFill", &H::targetWhiteFill)
        .Field("currentWhiteFill", &H::currentWhiteFill)
        .Method("UpdateHpText", &H::UpdateHpText);
}

void HealthBarController::OnCreate() {
    if (obj) {
        for (const BarBoss& boss : kBarBosses) {
            eng::Component* c = boss.find(*this, *obj);
            // find runs for every row, even after a match, so each typed reference on the bar is
            // filled in or cleared; only the first match is tracked.
            if (!c || tracked) continue;
            tracked = c->Self();
            tracking = &boss;
            // Replaces the value from the scene, so the fill's divisor agrees with the row's
            // maximum text.
            StartingHealth = boss.startingHealth;
        }
    }
    if (!tracked) eng::Log::Warning("HealthBarController on ", gameObject().Path(), ": obj holds no boss, the bar shows 0/0");
    UpdateHpText();
}

void HealthBarController::OnEnable() {
    eng::Component* boss = tracked.Get();
    if (!boss || !tracking) return;
    // The handler captures this, so the subscription must not outlive the bar; OnDisable drops it.
    subscription = tracking->subscribe(*boss, [this](float oldHp, float newHp) { OnHealthChanged(oldHp, newHp); });
}

void HealthBarController::OnDisable() {
    subscription.Reset();
    // A handle left set would make later rises wait for a trail that no longer runs.
    trail.reset();   // a deactivated object drops its routines
}

void HealthBarController::UpdateHpText() {
    if (!HpText) return;
    eng::Component* boss = tracked.Get();
    if (!boss) {
        // Also a boss that is gone: its last text stays.
        if (tracking) return;
        HpText->text = "0/" + General(StartingHealth);
        return;
    }
    // Health can fall below 0, as with an allied hat on HatBoss; -20 of 200 is written "0/200".
    HpText->text = General(std::max(tracking->health(*boss), 0.f)) + std::string(tracking->maxText);
}

// With 200 starting health, a drop from 150 to 120 sets the front fill to 0.6 and, as that is
// below 0.75, starts the white trail. A rise moves the white at once if no trail is active;
// otherwise it only changes the target, which counts if the delay is still running.
void HealthBarController::OnHealthChanged(float oldHp, float newHp) {
    UpdateHpText();
    // Guards the divisions below; the text has already been updated.
    if (StartingHealth == 0.f) return;
    const float fill = newHp / StartingHealth;
    if (SlicedFilledImage) SlicedFilledImage->SetFillAmount(fill);
    if (fill < oldHp / StartingHealth) {
        StartWhiteHpDelay(fill);
    } else if (!trail) {
        ShowWhite(fill);
    } else {
        targetWhiteFill = fill;
    }
}

// A new hit cancels the running trail and starts the full delay again. The white stays where it
// had got to, and the next slide begins there.
void HealthBarController::StartWhiteHpDelay(float targetFill) {
    targetWhiteFill = targetFill;
    if (trail) StopRoutine(*trail);
    trail.reset();
    if (!gameObject().ActiveInHierarchy()) {   // no routine runs on an inactive bar: the trail jumps
        ShowWhite(targetFill);
        return;
    }
    trail = StartRoutine(Trail());
}

void HealthBarController::ShowWhite(float fill) {
    currentWhiteFill = fill;
    if (SlicedWhiteFilledImage) SlicedWhiteFilledImage->SetFillAmount(fill);
}

// Reads both ends only after the delay, so it takes in target changes made while waiting. From
// 0.75 to 0.6, half the duration gives 0.675.
eng::Routine HealthBarController::Trail() {
    co_await eng::Seconds{whiteDelay};
    const float from = currentWhiteFill;
    const float to = targetWhiteFill;   // a rise during the slide does not move its end
    float elapsed = 0.f;
    while (elapsed < whiteLerpDuration) {
        elapsed += world().time().deltaTime;
        ShowWhite(from + (to - from) * std::clamp(elapsed / whiteLerpDuration, 0.f, 1.f));
        co_await eng::NextFrame{};
    }
    // With a duration of 0 the loop never runs, and this line alone moves the white to its target.
    ShowWhite(to);
    // Marks the trail as finished, so the next rise is shown at once.
    trail.reset();
}
