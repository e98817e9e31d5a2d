#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class MeshRenderer;
class ParticleSystem;
class Transform;
class TypeRegistry;
} // namespace eng

// The root component of a wheelchair template: where the skin sits, where each equipment model is
// mounted, the renderers the hit flash needs and the trails of the attack spin.
class WheelChair final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // template data
    eng::Ref<eng::Transform> CharacterSpawnPos;
    std::vector<eng::Ref<eng::MeshRenderer>> WheelChairMeshRenderers;
    eng::Ref<eng::Transform> BaseballBatPos, PistolPos, JetpackPos, BombPos, MinigunPos, ChainsawPos,
        BombRemoteControlPos;                     // JetpackPos may be missing
    std::vector<eng::Ref<eng::ParticleSystem>> WheelChairTrails;

    [[nodiscard]] eng::Ref<eng::Transform> GetCharacterSpawnPos() const { return CharacterSpawnPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetBaseBallBatPos() const { return BaseballBatPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetPistolPos() const { return PistolPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetJetpackPos() const { return JetpackPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetBombPos() const { return BombPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetMiniGunPos() const { return MinigunPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetChainsawPos() const { return ChainsawPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetBombRemoteControlPos() const { return BombRemoteControlPos; }

    // On: every trail object shown and its effect played; off: stopped and hidden.
    void TurnAllTrails(bool active);
};
