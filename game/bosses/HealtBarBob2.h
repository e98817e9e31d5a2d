#pragma once
#include "game/bosses/BossHealthSlider.h"

class SusControllerFaseDos;

// The polling slider of SusControllerFaseDos.
class HealtBarBob2 final : public BossHealthSlider {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<SusControllerFaseDos> sniper;   // taken from obj when created

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
