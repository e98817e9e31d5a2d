#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class AudioSource;
class Collider;
struct Collision;
class TypeRegistry;
} // namespace eng
class PlayerController;

// A big fan that spins about its own X axis and kills what its blades touch: the level's player, or a
// soldier (counted as a kill by the bomb remote). It stands still and harmless in the clock's time stop.
class Fan final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr int kSoldierDamage = 1000;

    // scene data
    float rotateSpeed = 180.f;                       // degrees per second
    eng::Ref<::PlayerController> PlayerController;   // the level's player: he dies whoever touched the blade
    eng::Ref<eng::AudioSource> FanLoopSFX;

    bool IsTimeStop = false;

    void TimeStop();
    void TimeContinue();

private:
    void OnStart() override;
    void OnUpdate() override;
    // The player's body is a character controller, which never collides: a blade that is a trigger
    // meets him, a solid one meets the soldiers' bodies.
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;
    void Touch(eng::GameObject& other);

    eng::Subscription clockStart, clockEnd;
};
