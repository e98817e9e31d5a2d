/*
 * Registers the mesh enum, the renderers, the particle system and the trail under string names,
 * and adds a content kind that turns JSON into Material resources. The two meet in the materials
 * field: its codec finds materials by name among the resources the content handler put in Assets.
 * Materials therefore have to be loaded before data that names them, or the read reports an error
 * and falls back to a plain material.
 */
#include "engine/fx/FxTypes.h"

#include "engine/content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/fx/TrailRenderer.h"

namespace eng {

void RegisterFxTypes() {
    auto& r = TypeRegistry::Global();
    r.AddEnum<PrimitiveMesh>({{"box", int(PrimitiveMesh::Box)},
                              {"sphere", int(PrimitiveMesh::Sphere)},
                              {"capsule", int(PrimitiveMesh::Capsule)},
                              {"cylinder", int(PrimitiveMesh::Cylinder)},
                              {"plane", int(PrimitiveMesh::Plane)}});
    // Both members belong to the Renderer base, yet each concrete renderer lists them under its
    // own type name.
    r.Add<MeshRenderer>("MeshRenderer").Field("mesh", &Renderer::mesh).Field("materials", &Renderer::materials);
    r.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer").Field("mesh", &Renderer::mesh).Field("materials", &Renderer::materials);

    using PS = ParticleSystem;
    // Play, Stop and Clear are overloaded, so the casts pick the versions without parameters.
    // Those also reach child systems, and this Stop lets live particles run out.
    r.Add<PS>("ParticleSystem")
        .Field("duration", &PS::duration)
        .Field("loop", &PS::loop)
        .Field("playOnAwake", &PS::playOnAwake)
        .Field("rateOverTime", &PS::rateOverTime)
        .Field("burstCount", &PS::burstCount)
        .Field("startLifetime", &PS::startLifetime)
        .Field("startSpeed", &PS::startSpeed)
        .Field("startSize", &PS::startSize)
        .Field("startColor", &PS::startColor)
        .Field("gravityModifier", &PS::gravityModifier)
        .Field("coneAngle", &PS::coneAngle)
        .Field("maxParticles", &PS::maxParticles)
        .Field("useUnscaledTime", &PS::useUnscaledTime)
        .Field("seed", &PS::seed)
        .Method("Play", static_cast<void (PS::*)()>(&PS::Play))
        .Method("Stop", static_cast<void (PS::*)()>(&PS::Stop))
        .Method("Clear", static_cast<void (PS::*)()>(&PS::Clear));

    r.Add<TrailRenderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor);

    // Returning false leaves Assets untouched, with the reason in error. The name must be set
    // before the move, which empties m; the material codec later writes that name out.
    Content::AddKind("materials", [](const std::string& name, const Json& value, std::string& error) {
        auto m = Material::FromJson(value, error);
        if (!m) return false;
        m->name = name;
        Assets::Add<Material>(name, std::move(m));
        return true;
    });
}

} // namespace eng
