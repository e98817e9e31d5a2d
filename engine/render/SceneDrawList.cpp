/*
 * Flattens the world's enabled renderers, particle systems and trails into plain draw records.
 * Collect rebuilds the three lists from scratch on each call, copying the values, so drawing needs
 * no further access to the components. Nothing is culled by view here.
 */
#include "engine/render/SceneDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/fx/TrailRenderer.h"

namespace eng {

namespace {

// The names must match those MeshGeometry::Build accepts. A value outside the enum falls back to a
// box.
const char* MeshName(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Box: return "box";
    case PrimitiveMesh::Sphere: return "sphere";
    case PrimitiveMesh::Capsule: return "capsule";
    case PrimitiveMesh::Cylinder: return "cylinder";
    case PrimitiveMesh::Plane: return "plane";
    }
    return "box";
}

} // namespace

void SceneDrawList::Collect(const World& world) {
    meshes.clear();
    particles.clear();
    trails.clear();
    const int groundLayer = Layers::NameToLayer("Ground");

    for (auto& r : world.FindObjectsOfType<Renderer>()) {
        if (!r->Enabled()) continue;
        MeshDraw d;
        d.mesh = MeshName(r->mesh);
        d.model = r->transform().LocalToWorld();
        // One mesh, one material: the first entry is what shows.
        if (auto m = r->GetMaterial()) {
            // Flash properties are optional; without them the record keeps its defaults of amount
            // 0 and white.
            d.color = m->MainColor();
            if (m->HasProperty("_HitFlashAmount")) d.flashAmount = m->GetFloat("_HitFlashAmount");
            if (m->HasProperty("_HitFlashColor")) d.flashColor = m->GetColor("_HitFlashColor");
        } else {
            d.color = Color{0.8f, 0.8f, 0.8f, 1.f};
        }
        // A negative groundLayer counts as no such layer, leaving planes as the only ground.
        d.ground = r->mesh == PrimitiveMesh::Plane || (groundLayer >= 0 && r->gameObject().Layer() == groundLayer);
        meshes.push_back(std::move(d));
    }

    for (auto& ps : world.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->Enabled()) continue;
        // Positions are copied as they are, without applying the system's transform.
        for (const Particle& p : ps->Particles()) particles.push_back({p.position, p.size, p.color});
    }

    for (auto& t : world.FindObjectsOfType<TrailRenderer>()) {
        // At least one point is needed, because back() is read below.
        if (!t->Enabled() || t->PositionCount() < 1) continue;
        TrailDraw d;
        for (const TrailPoint& p : t->Points()) d.points.push_back(p.position);
        // The ribbon reaches the object itself, not just its last dropped point.
        vec3 head = t->transform().Position();
        // Added last to keep the order oldest first, and skipped when it nearly coincides with the
        // last point, which would give a segment without direction.
        if (t->emitting && glm::length(head - d.points.back()) > 1e-4f) d.points.push_back(head);
        // A lone point has no length to draw.
        if (d.points.size() < 2) continue;
        d.startWidth = t->startWidth;
        d.endWidth = t->endWidth;
        d.startColor = t->startColor;
        d.endColor = t->endColor;
        trails.push_back(std::move(d));
    }
}

} // namespace eng
