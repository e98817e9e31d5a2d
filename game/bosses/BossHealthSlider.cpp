#include "game/bosses/BossHealthSlider.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/bosses/BossCalls.h"
#include "engine/core/ByName.h"

void BossHealthSlider::OnCreate() {
    slider = GetComponent<eng::Slider>();
    FetchBoss();
}

eng::Ref<eng::Component> BossHealthSlider::FindBoss(std::string_view type) const {
    eng::Component* boss = obj ? eng::ByName::Find(*obj, eng::TypeName{type}) : nullptr;
    return boss ? boss->Self() : eng::Ref<eng::Component>();
}

std::optional<float> BossHealthSlider::HealthField(const eng::Ref<eng::Component>& boss) {
    if (const eng::Component* c = boss.Get()) return eng::ByName::Get(*c, eng::FieldName<float>{boss_calls::health});
    return std::nullopt;
}

void BossHealthSlider::OnUpdate() {
    if (auto now = BossHealthNow()) lastHealth = now;
    else if (lastHealth) lastHealth = std::min(*lastHealth, 0.f);   // gone: it died, or the level removed it
    if (!lastHealth) return;
    if (slider && MaxVida != 0.f) slider->SetValue(*lastHealth / MaxVida);
    if (*lastHealth <= 0.f) world().Destroy(Object());
}
