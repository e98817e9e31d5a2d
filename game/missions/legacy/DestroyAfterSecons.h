#pragma once
#include "engine/core/Component.h"

// Removes its object a fixed time after its first frame: effects and leftovers a level creates end by it.
class DestroyAfterSecons final : public eng::Component {
public:
    static constexpr float kLifetime = 3.7f;   // s of game time

private:
    void OnStart() override;
};
