#pragma once
#include "engine/core/Module.h"

namespace eng {

// Steps the particle systems and trails on active objects once per frame, after the late-frame hooks.
class Effects final : public Module {
public:
    explicit Effects(World& world) : Module(world) {}
    void Run(Phase phase) override;
};

} // namespace eng
