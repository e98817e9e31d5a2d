#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class TypeRegistry;
}

// Bobs up and down forever on game time, eased in and out along a sine: a pickup that asks to be taken.
class BounceObject final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    float jumpHeight = 0.5f;      // m
    float duration = 0.5f;        // s each way

    eng::vec3 startPos{0.f};      // from the first frame

private:
    void OnStart() override;
};
