#pragma once
#include <memory>
#include <optional>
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

// The white flash of a hit enemy or boss: fresh flash copies of every cached material for a moment.
class HitFlash final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    using Materials = std::vector<std::shared_ptr<eng::Material>>;

    // scene data
    std::vector<eng::Ref<eng::MeshRenderer>> MeshRenderers;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> SkinnedMeshRenderers;
    std::shared_ptr<eng::Material> FlashMaterial;   // lends its shader to the flash copies
    float flashDuration = 0.1f;                      // s of game time

    // A hit during a flash restarts it.
    void HitFlashEffect();

    [[nodiscard]] bool Flashing() const { return flashRoutine.has_value(); }

private:
    void OnCreate() override;
    void OnDisable() override;
    void Cache(eng::Renderer* renderer);
    void Restore();
    eng::Routine Flash();

    std::vector<eng::Ref<eng::Renderer>> cached;   // in caching order
    std::unordered_map<eng::HandleId, Materials> originalMaterials;
    std::optional<eng::RoutineId> flashRoutine;
};
