#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
} // namespace eng
class BusMovement;
class PlayerController;

// The health text and bar of the player, the bus or an arena bot, with a white trail that lingers
// behind a loss and then catches up.
//
// FakePlayer holds an arena bot's object; the bot forwards its health changes by calling
// OnHealthChanged(old, new) itself.
class HealthUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<::PlayerController> PlayerController;
    eng::Ref<BusMovement> PlayerControllerBuss;
    eng::ObjectRef FakePlayer;
    eng::Ref<eng::Text> healthText;
    eng::Ref<eng::Image> Slider, WhiteSlider;
    bool Has3DHealthBar = false;
    eng::Ref<eng::Image> Slider3D, WhiteSlider3D;
    float whiteDelay = 0.3f;                    // s of game time before the trail follows a loss
    float whiteLerpDuration = 0.5f;             // s the trail takes to catch up

    // trail state
    float currentWhiteFill = 1.f;
    float targetWhiteFill = 1.f;

    void OnHealthChanged(float oldHp, float newHp);
    void StartWhiteHpDelay(float targetFill);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    [[nodiscard]] float MaxHealth() const;
    void ShowWhiteFill(float fill);
    eng::Routine WhiteHpRoutine();

    eng::RoutineId whiteRoutine;                // none when idle
    eng::Subscription playerHealth, busHealth;
};
