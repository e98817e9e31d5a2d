#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
} // namespace eng
class AutoAtaque;
class BossScript;
class HatBoss;
class MotocierraBoss;
class WheelChairBoss;

// The event-driven boss bar: a red fill that drops at once, a white trail that follows after a short
// delay, and "current/maximum". It follows the first of five boss types found on its object and assumes
// that type's maximum. It holds the boss by handle: a destroyed boss sends nothing more and the bar keeps
// its last state.
class HealthBarController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // One boss type the bar can follow: how it finds it, reads its health and hears its changes.
    struct BarBoss;

    // scene data
    eng::ObjectRef obj;
    eng::Ref<eng::Image> SlicedFilledImage, SlicedWhiteFilledImage;
    eng::Ref<eng::Text> HpText;
    float whiteDelay = 0.3f;          // s of game time before the trail moves
    float whiteLerpDuration = 0.5f;   // s the trail takes

    // taken when created: the boss components found on obj (only the tracked one is followed)
    eng::Ref<BossScript> bossHealth;
    eng::Ref<HatBoss> hatBoss;
    eng::Ref<MotocierraBoss> motocierraBoss;
    eng::Ref<AutoAtaque> autoAtaque;
    eng::Ref<WheelChairBoss> wheelChairBoss;
    float StartingHealth = 0.f;
    float targetWhiteFill = 1.f;
    float currentWhiteFill = 1.f;

    void UpdateHpText();
    void OnHealthChanged(float oldHp, float newHp);
    void StartWhiteHpDelay(float targetFill);

    [[nodiscard]] bool TrailRunning() const { return trail.has_value(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    eng::Routine Trail();
    void ShowWhite(float fill);

    eng::Ref<eng::Component> tracked;
    const BarBoss* tracking = nullptr;   // the row of the boss found, kept when the boss is gone
    std::optional<eng::RoutineId> trail;
    eng::Subscription subscription;
};
