#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class World;

struct MeshDraw {
    std::string mesh;              // primitive name ("box", "sphere"...)
    mat4 model{1.f};
    Color color = Color::White();
    float flashAmount = 0.f;       // 0..1 toward flashColor
    Color flashColor = Color::White();
    bool ground = false;           // drawn with a tile pattern so it reads as a floor
};

struct ParticleDraw {
    vec3 position{0.f};
    float size = 0.1f;             // m across
    Color color = Color::White();
};

struct TrailDraw {
    std::vector<vec3> points;      // oldest first
    float startWidth = 0.1f, endWidth = 0.f;   // m, at the newest and the oldest point
    Color startColor = Color::White(), endColor = Color::White();
};

// What the main camera sees this frame, read from the renderers, particle systems and trails of the
// world's active objects.
class SceneDrawList {
public:
    void Collect(const World& world);

    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<TrailDraw> trails;
};

} // namespace eng
