#pragma once
#include "engine/core/Module.h"

namespace eng {

// The animation phase: every enabled animator on an active object advances, in scene order.
class Animation final : public Module {
public:
    explicit Animation(World& world) : Module(world) {}
    void Run(Phase phase) override;
};

} // namespace eng
