/*
 * Swaps the materials of the listed renderers for short-lived flash copies and puts the originals
 * back. OnCreate stores the originals once, before a flash can start; from then on both Flash and
 * Restore read that store and never the renderers' current materials. flashRoutine is set exactly
 * while a flash is pending, and OnDisable relies on it.
 */
#include "game/enemies/HitFlash.h"

#include "engine/core/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"

void HitFlash::OnCreate() {
    for (auto& r : MeshRenderers) Cache(r.Get());
    for (auto& r : SkinnedMeshRenderers) Cache(r.Get());
}

void HitFlash::Cache(eng::Renderer* renderer) {
    // Ids are the key, so one renderer has one entry even if both lists name it. Null entries are
    // dropped here too.
    if (!renderer || originalMaterials.contains(renderer->Id())) return;   // listed twice: cached once
    cached.emplace_back(renderer);
    originalMaterials[renderer->Id()] = renderer->Materials();
}

void HitFlash::HitFlashEffect() {
    // The old routine must go first, or its Restore would cut the new flash short. The flash
    // materials left on the renderers do no harm, since the new copies are made from the stored
    // originals.
    if (flashRoutine) StopRoutine(*flashRoutine);
    flashRoutine.reset();
    flashRoutine = StartRoutine(Flash());
}

void HitFlash::OnDisable() {
    // Deactivated in mid-flash, the routine never gets to put the materials back: do it here.
    if (!flashRoutine) return;
    StopRoutine(*flashRoutine);
    flashRoutine.reset();
    Restore();
}

void HitFlash::Restore() {
    // A renderer destroyed since caching gives null and is skipped.
    for (auto& r : cached)
        if (eng::Renderer* renderer = r.Get()) renderer->SetMaterials(originalMaterials[r.Id()]);
}

eng::Routine HitFlash::Flash() {
    for (auto& r : cached) {
        eng::Renderer* renderer = r.Get();
        if (!renderer) continue;
        Materials flash;
        for (auto& original : originalMaterials[r.Id()]) {
            if (!original) {
                // An empty slot stays empty, so every later material keeps its index in the
                // renderer's list.
                flash.push_back(nullptr);
                continue;
            }
            // The shared original is never edited; only this copy gets the new shader and values.
            auto copy = original->Copy();
            if (FlashMaterial) copy->TakeShaderFrom(*FlashMaterial);
            // The properties are checked after the shader change, since they depend on the shader
            // now in use.
            if (copy->HasProperty("_HitFlashAmount")) copy->SetFloat("_HitFlashAmount", 0.5f);
            if (copy->HasProperty("_HitFlashColor")) copy->SetColor("_HitFlashColor", eng::Color(1, 1, 1, 1));
            flash.push_back(std::move(copy));
        }
        renderer->SetMaterials(std::move(flash));
    }
    co_await eng::Seconds{flashDuration};
    Restore();
    flashRoutine.reset();
}

void HitFlash::Register(eng::TypeRegistry& registry) {
    registry.Add<HitFlash>("HitFlash")
        .Field("MeshRenderers", &HitFlash::MeshRenderers)
        .Field("SkinnedMeshRenderers", &HitFlash::SkinnedMeshRenderers)
        .Field("FlashMaterial", &HitFlash::FlashMaterial)
        .Field("flashDuration", &HitFlash::flashDuration)
        .Method("HitFlashEffect", &HitFlash::HitFlashEffect);
}
