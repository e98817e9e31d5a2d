#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct TrailPoint {
    vec3 position{0.f};
    float age = 0.f;   // s
};

// Leaves a ribbon of points behind its moving object while emitting; each point lives `time` seconds.
class TrailRenderer final : public Component {
public:
    // scene data
    float time = 0.5f;               // s a point lives
    bool emitting = true;
    float minVertexDistance = 0.1f;  // m between points
    float startWidth = 0.2f;         // m
    float endWidth = 0.f;            // m
    Color startColor;
    Color endColor{1.f, 1.f, 1.f, 0.f};

    void Clear() { points_.clear(); }
    [[nodiscard]] const std::vector<TrailPoint>& Points() const { return points_; }
    [[nodiscard]] int PositionCount() const { return int(points_.size()); }

    void Simulate(float dt);   // the effects phase calls it

private:
    void OnCreate() override;
    void OnDisable() override { Clear(); }

    std::vector<TrailPoint> points_;
};

} // namespace eng
