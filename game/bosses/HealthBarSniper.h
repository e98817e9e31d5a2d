#pragma once
#include "game/bosses/BossHealthSlider.h"

class SniperFinger;

// The polling slider of SniperFinger.
class HealthBarSniper final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<SniperFinger> sniper;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
