#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng
class Level15Controller;

// The door at the end of the sky road: the player who drives in wins, once.
class tpLevel16 final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<::Level15Controller> Level15Controller;   // scene data
    bool hadWon = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
