#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class BoxCollider;
class ParticleSystem;
class TypeRegistry;
} // namespace eng

// The gate of a wave area: closed while any of the area's enemies lives, then the teleport gate lights
// up and opens, and the bomb of the next step appears.
class WaveController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::vector<eng::ObjectRef> EnemyList;
    eng::Ref<eng::ParticleSystem> TeleGate;
    eng::Ref<eng::BoxCollider> TeleGateCollider;
    eng::ObjectRef Bomb;

    bool WaveCleared = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    [[nodiscard]] bool HasGate() const;
};
