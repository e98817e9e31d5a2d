#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class Rigidbody;
class TypeRegistry;
} // namespace eng
class PlayerController;

// Freezes a rigid-body enemy projectile while the player's clock skill runs and lets it fly on after.
class PausableProjectile final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::Animator> animator;
    eng::Ref<PlayerController> playerController;
    eng::vec3 savedVelocity{0}, savedAngularVelocity{0};
    bool isTimeStopped = false;

    // Binds to the player controller on that object; shooters call it right after creating the shot.
    void Init(eng::ObjectRef player);
    void TimeStopStart();
    void TimeStopEnd();

private:
    void OnCreate() override;
    void OnDisable() override;

    eng::Subscription onStart, onEnd;
};
