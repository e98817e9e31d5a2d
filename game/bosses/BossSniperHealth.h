#pragma once
#include "game/bosses/BossCaption.h"

class SniperFinger;

// The name caption of SniperFinger.
class BossSniperHealth final : public BossCaption {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<SniperFinger> health;   // taken from obj on the first frame

private:
    void FetchBoss() override;
    [[nodiscard]] std::string_view Text() const override { return "Sniper Finger: "; }
};
