#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class Collider;
struct Collision;
class TypeRegistry;
} // namespace eng
class Level12Controller;

// A pillar that the player's thrown hat breaks: it falls as a bridge and is counted once by the mission.
class KungLaoPillar final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Prefab PillarBridgePrefab;
    eng::Ref<eng::Transform> SpawnPoint;   // where the fallen pillar appears; the pillar's place without it
    eng::Ref<Level12Controller> level12Controller;   // the level's mission

    bool hasBeenBroken = false;

    void PillarBreak();

private:
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;
};
