#pragma once
#include "game/bosses/BossHealthSlider.h"

class AutoAtaque;

// The polling slider of AutoAtaque.
class HealthBarAuto final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<AutoAtaque> bossHealth;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
