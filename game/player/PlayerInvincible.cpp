#include "game/player/PlayerInvincible.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "game/player/PlayerController.h"

void PlayerInvincible::OnCreate() { playerController = GetComponent<PlayerController>(); }

void PlayerInvincible::OnStart() {
    // Until the avatar assembly hands over the renderers, a scene that lists them gets them recorded here.
    if (recorded.empty() && (!MeshRenderers.empty() || !SkinnedMeshRenderers.empty()))
        Init(MeshRenderers, SkinnedMeshRenderers);
}

void PlayerInvincible::Init(std::vector<eng::Ref<eng::MeshRenderer>> meshRenderers,
                            std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinnedRenderers) {
    MeshRenderers = std::move(meshRenderers);
    SkinnedMeshRenderers = std::move(skinnedRenderers);

    // Renderers a rebuild destroyed are forgotten, and their copies go with them.
    std::erase_if(recorded, [this](const eng::Ref<eng::Renderer>& r) {
        if (r) return false;
        originalMaterials.erase(r.Id());
        flashMaterials.erase(r.Id());
        return true;
    });
    for (auto& r : MeshRenderers) Record(r.Get());
    for (auto& r : SkinnedMeshRenderers) Record(r.Get());

    if (!FlashMaterial) eng::Log::Warning("PlayerInvincible on ", gameObject().Path(), ": no FlashMaterial, the flash keeps the shaders");
    for (auto& r : recorded) {
        Materials copies;
        for (auto& original : originalMaterials[r.Id()]) {
            if (!original) {
                copies.push_back(nullptr);
                continue;
            }
            auto copy = original->Copy();
            if (FlashMaterial) copy->TakeShaderFrom(*FlashMaterial);
            if (copy->HasProperty("_HitFlashAmount")) copy->SetFloat("_HitFlashAmount", 0.5f);
            if (copy->HasProperty("_HitFlashColor")) copy->SetColor("_HitFlashColor", eng::Color(1, 1, 1, 1));
            copies.push_back(std::move(copy));
        }
        flashMaterials[r.Id()] = std::move(copies);   // the previous copies are freed here
    }
    if (flashing) Show(true);
}

void PlayerInvincible::Record(eng::Renderer* renderer) {
    if (!renderer || originalMaterials.contains(renderer->Id())) return;   // the first record holds
    recorded.emplace_back(renderer);
    originalMaterials[renderer->Id()] = renderer->Materials();
}

void PlayerInvincible::HitFlashEffect() {
    // A new hit cuts the running flash short where it stands and starts afresh.
    StopAllRoutines();
    StartRoutine(Flash());
}

void PlayerInvincible::Show(bool flash) {
    for (auto& r : recorded)
        if (eng::Renderer* renderer = r.Get()) renderer->SetMaterials((flash ? flashMaterials : originalMaterials)[r.Id()]);
}

eng::Routine PlayerInvincible::Flash() {
    if (playerController) playerController->IsInvincible = true;
    flashing = true;
    Show(true);
    co_await eng::Seconds{flashDuration};
    Show(false);
    flashing = false;
    if (playerController) playerController->IsInvincible = false;
}

void PlayerInvincible::OnDisable() {
    // Deactivated or gone in mid-flash, the flash routine never finishes: the avatar gets its own
    // materials back here, and the player is hittable again.
    StopAllRoutines();
    if (!flashing) return;
    flashing = false;
    Show(false);
    if (playerController) playerController->IsInvincible = false;
}

void PlayerInvincible::OnDestroy() {
    // The copies are freed with the component.
    recorded.clear();
    originalMaterials.clear();
    flashMaterials.clear();
}

void PlayerInvincible::Register(eng::TypeRegistry& registry) {
    registry.Add<PlayerInvincible>("PlayerInvincible")
        .Field("MeshRenderers", &PlayerInvincible::MeshRenderers)
        .Field("SkinnedMeshRenderers", &PlayerInvincible::SkinnedMeshRenderers)
        .Field("FlashMaterial", &PlayerInvincible::FlashMaterial)
        .Field("flashDuration", &PlayerInvincible::flashDuration)
        .Field("playerController", &PlayerInvincible::playerController)
        .Method("HitFlashEffect", &PlayerInvincible::HitFlashEffect);
}
