#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A truck wreck's smoke and flames: gone a fixed time after its first frame.
class DestruirCamion final : public eng::Component {
public:
    static constexpr float kLifetime = 3.f;   // s of game time
    static void Register(eng::TypeRegistry& registry);

private:
    void OnStart() override;
};
