#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A pointing hand on a tutorial screen: it slides back and forth along its angle, in game time.
class MovingHand final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    float distance = 100.f;                         // canvas units
    float duration = 1.f;                           // s each way
    float angle = 45.f;                             // degrees from +X

private:
    void OnStart() override;
};
