#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Collider;
class TypeRegistry;
} // namespace eng
class UltimateBazookaEnemy;

// A locked door: the player who carries the key opens it, and the two soldiers posted behind it wake
// to see and shoot far. Without the key nothing happens.
class DoorLogic final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kAlertRange = 100.f;   // m, the soldiers' sight and attack range once open

    // scene data
    eng::Ref<eng::Animator> animator;              // the door's; its own or a parent's when not set
    eng::ObjectRef DoorFX;
    eng::Ref<::UltimateBazookaEnemy> UltimateBazookaEnemy, UltimateBazookaEnemy1;

private:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;

    bool opened = false;
};
