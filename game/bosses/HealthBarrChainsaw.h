#pragma once
#include "game/bosses/BossHealthSlider.h"

// The polling slider of MotocierraBoss.
class HealthBarrChainsaw final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Component> sniper;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
