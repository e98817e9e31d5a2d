#pragma once
#include "game/bosses/BossHealthSlider.h"

class SuSController;

// The polling slider of SuSController.
class HealthBarBob1 final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<SuSController> sniper;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
