#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class TypeRegistry;
}

// An endless pulse for a button that wants attention; stands still while time does.
class ScaleLoop final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float scaleAmount = 0.2f;   // added to a scale of 1
    float duration = 0.5f;      // s per half pulse

private:
    void OnStart() override;
    void OnDisable() override;
    eng::Tween pulse;
};
