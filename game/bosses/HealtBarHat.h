#pragma once
#include "game/bosses/BossHealthSlider.h"

// The polling slider of HatBoss.
class HealtBarHat final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Component> hatBoss;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
