#pragma once
#include "game/bosses/BossHealthSlider.h"

class MotocierraBoss;

// The polling slider of MotocierraBoss.
class HealthBarrChainsaw final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<MotocierraBoss> sniper;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
