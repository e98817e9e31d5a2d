#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class TypeRegistry;
}

// Shrinks its object from startScale to targetScale every time it is shown (a landing marker).
class ScaleDownRange final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::vec3 startScale{6.f, 1.f, 6.f};
    eng::vec3 targetScale{2.f, 1.f, 2.f};
    float duration = 0.4f;   // s, scaled time

private:
    void OnEnable() override;
    void OnDisable() override;
    eng::Tween scaleTween;
};
