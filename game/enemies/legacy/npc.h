#pragma once
#include "game/enemies/legacy/LegacyGrunt.h"

namespace eng {
class TypeRegistry;
}

class PlayerController;

// The one older grunt that kicks the newer player, through his controller with a hit direction.
// Scene files set the shared fields under this class's own names (Player, Health, SightRange, ...).
class npc final : public LegacyGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

    bool CanDropitem = false;
    eng::Prefab DropItem;
    eng::Ref<eng::AudioSource> PunchAS;
    eng::Ref<PlayerController> playerController;

    void TakeDamageByHit(float damage) { LoseHealthByHit(damage); }
    void StunByPedo(float seconds) { StartStun(seconds); }

protected:
    void OnCreate() override;
    void Strike() override;
    [[nodiscard]] float StunEndSpeed() const override { return 9.f; }
    [[nodiscard]] float StunSeconds() const override { return 0.f; }
    [[nodiscard]] bool StunAnimationNeedsSight() const override { return false; }
    void DropOnDeath() override;
};
