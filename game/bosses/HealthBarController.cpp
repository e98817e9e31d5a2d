#include "game/bosses/HealthBarController.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/BossCalls.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/WheelChairBoss.h"
#include "engine/core/ByName.h"

namespace {
// Stores the boss of that kind found on the object, if any, in its field of the bar.
using FindBoss = eng::Component* (*)(HealthBarController&, const eng::GameObject&);

template <class T, eng::Ref<T> HealthBarController::*field>
eng::Component* FindTyped(HealthBarController& bar, const eng::GameObject& object) {
    bar.*field = object.GetComponent<T>();
    return (bar.*field).Get();
}

template <const std::string_view& type, eng::Ref<eng::Component> HealthBarController::*field>
eng::Component* FindNamed(HealthBarController& bar, const eng::GameObject& object) {
    eng::Component* c = eng::ByName::Find(object, eng::TypeName{type});
    bar.*field = c ? c->Self() : eng::Ref<eng::Component>();
    return c;
}

struct BarBoss {
    std::string_view type;
    FindBoss find;
    float startingHealth;
    std::string_view maxText;
    std::string_view healthField;
};
// The order decides which boss a bar follows when its object holds several.
const std::array<BarBoss, 5> kBarBosses{{
    {"BossScript", &FindTyped<BossScript, &HealthBarController::bossHealth>, 100.f, "/100", "Health"},
    {"HatBoss", &FindTyped<HatBoss, &HealthBarController::hatBoss>, 200.f, "/200", "health"},
    {"MotocierraBoss", &FindTyped<MotocierraBoss, &HealthBarController::motocierraBoss>, 500.f, "/500", "health"},
    {"AutoAtaque", &FindTyped<AutoAtaque, &HealthBarController::autoAtaque>, 160.f, "/160", "health"},
    {"WheelChairBoss", &FindTyped<WheelChairBoss, &HealthBarController::wheelChairBoss>, 1000.f, "/1000", "health"},
}};

std::string General(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}
} // namespace

std::map<std::string, HealthBarController::BossHooks, std::less<>>& HealthBarController::Bosses() {
    static std::map<std::string, BossHooks, std::less<>> bosses;
    return bosses;
}

void HealthBarController::AddBoss(std::string typeName, BossHooks hooks) { Bosses()[std::move(typeName)] = std::move(hooks); }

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
            if (!c || tracked) continue;
            tracked = c->Self();
            trackedType = boss.type;
            StartingHealth = boss.startingHealth;
            maxText = boss.maxText;
        }
    }
    if (!tracked) eng::Log::Warning("HealthBarController on ", gameObject().Path(), ": obj holds no boss, the bar shows 0/0");
    UpdateHpText();
}

void HealthBarController::OnEnable() {
    eng::Component* boss = tracked.Get();
    if (!boss) return;
    auto hooks = Bosses().find(trackedType);
    if (hooks == Bosses().end()) {
        eng::Log::Warning("HealthBarController on ", gameObject().Path(), ": ", trackedType, " sends no health changes");
        return;
    }
    subscription = hooks->second.subscribe(*boss, [this](float oldHp, float newHp) { OnHealthChanged(oldHp, newHp); });
}

void HealthBarController::OnDisable() {
    subscription.Reset();
    trail.reset();   // a deactivated object drops its routines
}

void HealthBarController::UpdateHpText() {
    if (!HpText) return;
    eng::Component* boss = tracked.Get();
    if (!boss) {
        // Also a boss that is gone: its last text stays.
        if (!trackedType.empty()) return;
        HpText->text = "0/" + General(StartingHealth);
        return;
    }
    float health = 0.f;
    if (auto hooks = Bosses().find(trackedType); hooks != Bosses().end()) health = hooks->second.health(*boss);
    else
        for (const BarBoss& b : kBarBosses)
            if (b.type == trackedType) health = eng::ByName::Get(*boss, eng::FieldName<float>{b.healthField}).value_or(0.f);
    HpText->text = General(std::max(health, 0.f)) + std::string(maxText);
}

void HealthBarController::OnHealthChanged(float oldHp, float newHp) {
    UpdateHpText();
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
    ShowWhite(to);
    trail.reset();
}
