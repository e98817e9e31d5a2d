#pragma once
#include "game/bosses/BossHealthSlider.h"

class HatBoss;

// The polling slider of HatBoss.
class HealtBarHat final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<HatBoss> hatBoss;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
