#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace eng {

class FontAtlas;
class Graphic;
class Image;
class World;

struct UiVertex {
    vec3 position{0.f};   // UI "world": screen px for screen-space canvases, world units otherwise
    vec2 uv{0.f};         // into the font atlas (solid shapes use its white texel)
    vec4 color{1.f};      // straight alpha
};

// Turns UI graphics into triangles over one texture (the font atlas): images as their sprite's shape
// and colour with fill amounts, slicing and labels; texts laid out with wrapping and alignment. Masks
// above a graphic clip it; canvas-group alpha is multiplied in.
class UiBatch {
public:
    explicit UiBatch(const FontAtlas& font) : font_(font) {}

    void Clear() { vertices_.clear(); }
    void Add(const Graphic& graphic);   // an Image or a Text; anything else is skipped
    [[nodiscard]] const std::vector<UiVertex>& Vertices() const { return vertices_; }   // triangles

    // Graphics of the world-space canvases, each canvas in tree order (screen-space ones come from the
    // UI module's draw order).
    [[nodiscard]] static std::vector<Ref<Graphic>> WorldSpaceDrawOrder(const World& world);

private:
    struct Point {
        vec2 p;
        vec2 uv;
    };
    using Polygon = std::vector<Point>;
    struct HalfPlane {
        vec2 origin, normal;   // keeps dot(p - origin, normal) >= 0
    };

    void AddImage(const Image& image, const UiRect& rect, const mat4& toWorld);
    void AddText(const std::vector<TextRun>& runs, float size, Alignment alignment, const UiRect& rect,
                 const mat4& toWorld, bool wrap);
    // What a fill amount leaves of the image: nothing, half-planes (linear), or a wedge (radial).
    struct Fill {
        bool nothing = false;
        std::vector<HalfPlane> planes;
        bool radial = false;
        vec2 center{0.f};
        float fromDegrees = 0.f, toDegrees = 0.f;   // counter-clockwise, y up
    };
    [[nodiscard]] static Fill FillOf(const Image& image, const UiRect& rect);
    void Emit(Polygon poly, const std::vector<HalfPlane>& extra, const mat4& toWorld, const Color& color);
    static Polygon Clip(const Polygon& poly, const HalfPlane& plane);

    const FontAtlas& font_;
    std::vector<HalfPlane> masks_;   // of the graphic being added, in its local space
    std::vector<UiVertex> vertices_;
};

} // namespace eng
