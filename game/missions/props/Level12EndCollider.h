#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng
class Level12Controller;

// The end of the relay ridge, behind the barrier: the player who gets there wins, once.
class Level12EndCollider final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<::Level12Controller> Level12Controller;   // scene data
    bool hadWon = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
