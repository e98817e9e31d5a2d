/*
 * Ages the trail points, drops expired ones, then adds a point once the object is
 * minVertexDistance from the newest, which is at the back. With emitting off, existing points
 * still run out.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/fx/Effects.h"

namespace eng {

void TrailRenderer::OnCreate() { world().GetModule<Effects>(); }

void TrailRenderer::Simulate(float dt) {
    for (auto& p : points_) p.age += std::max(0.f, dt);
    std::erase_if(points_, [this](const TrailPoint& p) { return p.age > time; });
    if (!emitting) return;
    vec3 here = transform().Position();
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance) points_.push_back({here, 0.f});
}

} // namespace eng
