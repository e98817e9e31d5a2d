#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// Debris of a blown tower: gone a fixed time after it is created.
class dESTRUIRtORRE final : public eng::Component {
public:
    static constexpr float kLifetime = 1.5f;   // s of game time
    static void Register(eng::TypeRegistry& registry);

private:
    void OnCreate() override;
};
