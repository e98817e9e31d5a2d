#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class World;

struct RenderSettings {
    vec3 lightDirection{-0.35f, -1.f, 0.45f};     // the sun's travel direction, world space
    Color lightColor{1.f, 0.96f, 0.88f, 1.f};
    Color ambientColor{0.38f, 0.42f, 0.5f, 1.f};
    float fogDensity = 0.012f;                     // per m
    std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// Draws a world as its main camera sees it: lit primitive meshes (hit flash included), a tiled ground,
// billboard particles, trails, world-space canvases, then every screen-space canvas on top. Needs a
// current OpenGL 3.3 core context for its whole life.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Compiles the shaders and bakes the font; false, logged, when the context cannot run them.
    bool Init(const RenderSettings& settings = {});
    void Render(World& world, int width, int height);
    // The last frame's pixels: RGBA, bottom row first (call before the buffers swap).
    [[nodiscard]] std::vector<uint8_t> ReadPixels(int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
