#pragma once
#include "game/bosses/BossCaption.h"

class AutoAtaque;

// The name caption of AutoAtaque.
class CarHealth final : public BossCaption {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<AutoAtaque> health;   // taken from obj on the first frame

private:
    void FetchBoss() override;
    [[nodiscard]] std::string_view Text() const override { return "Enemy Car:  "; }
};
