#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// Removes its object a fixed time after its first frame: effects and leftovers a level creates end by it.
class DestroyAfterSecons final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kLifetime = 3.7f;   // s of game time

private:
    void OnStart() override;
};
