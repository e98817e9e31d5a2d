#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Material;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
class TypeRegistry;
} // namespace eng
class PlayerController;

// The avatar's hit flash: white copies of every material for a moment, and on the player a short
// invulnerability through its IsInvincible flag. Bots and the bus flash without it.
class PlayerInvincible final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    using Materials = std::vector<std::shared_ptr<eng::Material>>;

    // scene data
    std::vector<eng::Ref<eng::MeshRenderer>> MeshRenderers;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> SkinnedMeshRenderers;
    std::shared_ptr<eng::Material> FlashMaterial;   // lends its shader to the flash copies
    float flashDuration = 0.1f;                      // s of scaled time
    eng::Ref<PlayerController> playerController;     // found when created; empty on bots and the bus

    // Records the avatar's renderers and builds their flash copies; the avatar assembly calls it after
    // every build.
    void Init(std::vector<eng::Ref<eng::MeshRenderer>> meshRenderers,
              std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinnedRenderers);
    void HitFlashEffect();

    [[nodiscard]] size_t RecordedRenderers() const { return recorded.size(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Record(eng::Renderer* renderer);
    void Show(bool flashing);
    eng::Routine Flash();

    std::vector<eng::Ref<eng::Renderer>> recorded;   // in recording order
    std::unordered_map<eng::HandleId, Materials> originalMaterials;
    std::unordered_map<eng::HandleId, Materials> flashMaterials;
    bool flashing = false;
};
