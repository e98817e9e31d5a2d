#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng
class Level6Controller;

// The way into the black house of level 6: the player who gets in wins, once.
class TpSurvival1 final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<::Level6Controller> Level6Controller;   // scene data
    bool hadWon = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
