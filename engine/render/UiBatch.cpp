/*
 * Turns UI graphics into a list of coloured, textured triangles in world space. Add collects the
 * clip planes of the masks above a graphic, then AddImage or AddText lays out convex polygons in
 * the graphic's own space. Emit clips these by the masks and by an image's fill, then appends the
 * triangles. masks_ is shared state belonging to the current graphic, so it has to be rebuilt
 * before anything is emitted. Shapes sample the font atlas's white texel, so they can share one
 * texture with text.
 */
#include "engine/render/UiBatch.h"

#include "engine/ui/UiModule.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace eng {

namespace {

constexpr int kCircleSegments = 48;
// Steps per quarter turn: 9 points a corner, 11.25 degrees apart.
constexpr int kCornerSegments = 8;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Readable on the shape's colour.
Color LabelColor(Color fill) {
    // Weights for perceived brightness: yellow gives 0.886 and gets dark text, blue gives 0.114
    // and gets white. The fill's alpha carries over so the label fades with its shape.
    float luma = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luma > 0.55f ? Color{0.08f, 0.08f, 0.1f, fill.a} : Color{1.f, 1.f, 1.f, fill.a};
}

} // namespace

// Keeps the part of the polygon on the side the normal points to, walking its edges in order;
// points on the plane count as inside. A convex input stays convex. The normal need not be unit
// length, since only signs and ratios of distances are used.
UiBatch::Polygon UiBatch::Clip(const Polygon& poly, const HalfPlane& plane) {
    Polygon out;
    if (poly.empty()) return out;
    auto side = [&](const Point& q) { return glm::dot(q.p - plane.origin, plane.normal); };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        float da = side(a), db = side(b);
        if (da >= 0.f) out.push_back(a);
        if ((da >= 0.f) != (db >= 0.f)) {
            // The signs differ, so the divisor is never zero. Distances 3 and -1 give t = 3 / 4.
            // The uv is cut at the same place, so a clipped glyph is cropped and not squeezed.
            float t = da / (da - db);
            out.push_back({glm::mix(a.p, b.p, t), glm::mix(a.uv, b.uv, t)});
        }
    }
    return out;
}

// Takes the polygon by value because clipping replaces it, while AddImage reuses its own for
// several wedges.
void UiBatch::Emit(Polygon poly, const std::vector<HalfPlane>& extra, const mat4& toWorld, const Color& color) {
    if (color.a <= 0.f) return;
    for (auto& plane : masks_) poly = Clip(poly, plane);
    for (auto& plane : extra) poly = Clip(poly, plane);
    // Clipped away completely, or down to a point or line.
    if (poly.size() < 3) return;
    vec4 c(color.r, color.g, color.b, color.a);
    auto at = [&](const Point& q) { return UiVertex{vec3(toWorld * vec4(q.p, 0.f, 1.f)), q.uv, c}; };
    // A fan around the first point, valid because the polygon is convex: 5 points give 3
    // triangles.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        vertices_.push_back(at(poly[0]));
        vertices_.push_back(at(poly[i]));
        vertices_.push_back(at(poly[i + 1]));
    }
}

// Appends one graphic, so triangles follow the order of the calls. A graphic that is neither an
// Image nor a Text adds nothing.
void UiBatch::Add(const Graphic& graphic) {
    RectTransform* rt = graphic.Rect();
    if (!rt) return;
    UiRect rect = rt->Rect();
    mat4 toWorld = rt->LocalToWorld();
    // A flattened matrix has no usable inverse, and the masks below need one.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return;   // scaled to nothing
    mat4 toLocal = glm::inverse(toWorld);

    // Every enabled mask above (its own rectangle in this graphic's space) clips it.
    masks_.clear();
    // The walk starts at the graphic's own object, so a mask placed there clips it too.
    for (const GameObject* o = &graphic.gameObject(); o; o = detail::ParentObjectOf(o->transform())) {
        auto mask = o->GetComponent<RectMask>();
        RectTransform* mr = RectTransform::Of(*o);
        if (!mask || !mask->Enabled() || !mr) continue;
        auto corners = mr->WorldCorners();
        vec2 local[4];
        vec2 centroid(0.f);
        for (int i = 0; i < 4; ++i) {
            // Clipping happens in the graphic's flat local space, so the mask's depth is dropped.
            local[i] = vec2(toLocal * vec4(corners[size_t(i)], 1.f));
            centroid += local[i] * 0.25f;
        }
        for (int i = 0; i < 4; ++i) {
            vec2 a = local[i], b = local[(i + 1) % 4];
            vec2 n(-(b.y - a.y), b.x - a.x);
            // Turns the edge's perpendicular toward the middle, whichever way the corners run. For
            // the edge (0,0) to (0,10) with its middle at (5,5), n starts as (-10,0) and flips to
            // (10,0).
            if (glm::dot(centroid - a, n) < 0.f) n = -n;
            masks_.push_back({a, n});
        }
    }

    if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        AddImage(*image, rect, toWorld);
    } else if (auto* text = dynamic_cast<const Text*>(&graphic)) {
        float groupAlpha = CanvasGroup::EffectiveAlpha(graphic.gameObject());
        auto runs = text->Runs();
        // Runs is held in a local, so fading it leaves the text's own colours alone.
        for (auto& r : runs) r.color.a *= groupAlpha;
        AddText(runs, float(text->fontSize), text->alignment, rect, toWorld, true);
    }
}

// Describes the visible part of an image as planes to clip by, or as an angle range around a
// pivot. No planes and no range means the whole shape.
UiBatch::Fill UiBatch::FillOf(const Image& image, const UiRect& r) {
    Fill out;
    float fill = image.FillAmount();
    if (fill >= 1.f || (image.type != ImageType::Filled && image.type != ImageType::Sliced)) return out;
    if (fill <= 0.f) {
        out.nothing = true;
        return out;
    }
    // Sliced images also honour the fill amount, but only horizontally.
    FillMethod method = image.type == ImageType::Sliced ? FillMethod::Horizontal : image.fillMethod;
    // Brings any origin into 0..3, negative ones too: -1 becomes 3.
    int origin = ((image.fillOrigin % 4) + 4) % 4;
    if (method == FillMethod::Horizontal) {
        // Origin 1 keeps the right end, other values the left. For x from 0 to 200 and fill 0.25,
        // the cut is at 150 or at 50.
        if (origin == 1) out.planes.push_back({vec2(r.Max().x - r.size.x * fill, 0.f), vec2(1.f, 0.f)});
        else out.planes.push_back({vec2(r.min.x + r.size.x * fill, 0.f), vec2(-1.f, 0.f)});
        return out;
    }
    if (method == FillMethod::Vertical) {
        if (origin == 1) out.planes.push_back({vec2(0.f, r.Max().y - r.size.y * fill), vec2(0.f, 1.f)});
        else out.planes.push_back({vec2(0.f, r.min.y + r.size.y * fill), vec2(0.f, -1.f)});
        return out;
    }
    // Radial: 360 turns around the middle starting at an edge (bottom, right, top, left); 180 pivots
    // on an edge's midpoint; 90 on a corner (bottom-left, top-left, top-right, bottom-right).
    vec2 lo = r.min, hi = r.Max(), mid = r.Center();
    // Angles are in degrees, counter-clockwise from +X with y up.
    float start = 0.f, sweep = 0.f;
    bool cw = image.fillClockwise;
    out.radial = true;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {-90.f, 0.f, 90.f, 180.f};
        out.center = mid;
        start = starts[origin];
        sweep = 360.f * fill;
    } else {
        bool half = method == FillMethod::Radial180;
        // The half-turn pivots run bottom, left, top, right, unlike the order of the full turn
        // above.
        const vec2 edges[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
        const vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        const float edgeInward[4] = {90.f, 0.f, -90.f, 180.f};
        const float cornerInward[4] = {45.f, -45.f, -135.f, 135.f};
        float spread = half ? 90.f : 45.f;
        // The direction from the pivot into the rectangle; the sweep covers spread degrees on both
        // sides of it.
        float inward = half ? edgeInward[origin] : cornerInward[origin];
        out.center = half ? edges[origin] : corners[origin];
        start = cw ? inward + spread : inward - spread;
        sweep = 2.f * spread * fill;
    }
    // Ordered so that from is not above to, as the wedge loop needs. A clockwise quarter fill from
    // the bottom-left at 0.5 starts at 90 and sweeps 45, giving 45 to 90.
    out.fromDegrees = cw ? start - sweep : start;
    out.toDegrees = cw ? start : start + sweep;
    return out;
}

void UiBatch::AddImage(const Image& image, const UiRect& rectIn, const mat4& toWorld) {
    auto sprite = image.GetSprite();
    Color color = image.DrawColor();
    SpriteShape shape = SpriteShape::Rect;
    UiRect r = rectIn;
    if (sprite) {
        color = Multiply(color, sprite->color);
        shape = sprite->shape;
        if (image.preserveAspect && sprite->size.x > 0.f && sprite->size.y > 0.f) {
            // The largest size that fits, centred: a 50 by 50 sprite in 200 by 100 gets k = 2 and
            // is drawn 100 by 100. The fill and label below use this smaller rectangle.
            float k = std::min(r.size.x / sprite->size.x, r.size.y / sprite->size.y);
            vec2 size = sprite->size * k;
            r = UiRect{r.Center() - size * 0.5f, size};
        }
    }
    if (r.size.x <= 0.f || r.size.y <= 0.f) return;

    // the shape as a convex polygon
    vec2 uv = font_.WhiteUv();
    Polygon poly;
    if (shape == SpriteShape::Circle) {
        for (int i = 0; i < kCircleSegments; ++i) {
            float a = 2.f * math::kPi * float(i) / kCircleSegments;
            // Scaled by both sides, so a rectangle that is not square gives an ellipse.
            poly.push_back({r.Center() + vec2(std::cos(a), std::sin(a)) * r.size * 0.5f, uv});
        }
    } else if (shape == SpriteShape::RoundRect) {
        vec2 native = sprite ? sprite->size : r.size;
        // The left border sets the corner radius; without one it is a quarter of the shorter side.
        // A 40 by 40 sprite then has radius 10, which becomes 20 when a simple image draws it at
        // 80 by 120.
        float radius = sprite && sprite->border.x > 0.f ? sprite->border.x : 0.25f * std::min(native.x, native.y);
        // Sliced keeps the corners as drawn; simple stretches them with the image.
        if (image.type != ImageType::Sliced && native.x > 0.f && native.y > 0.f)
            radius *= std::min(r.size.x / native.x, r.size.y / native.y);
        // At most half the shorter side, or neighbouring corners would overlap and the outline
        // would no longer be convex.
        radius = std::clamp(radius, 0.f, 0.5f * std::min(r.size.x, r.size.y));
        // Counter-clockwise from the top right, so corner c covers the quarter turn starting at c
        // * 90 degrees and the straight sides appear between corners.
        const vec2 centers[4] = {{r.Max().x - radius, r.Max().y - radius}, {r.min.x + radius, r.Max().y - radius},
                                 {r.min.x + radius, r.min.y + radius}, {r.Max().x - radius, r.min.y + radius}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= kCornerSegments; ++i) {
                float a = (float(c) + float(i) / kCornerSegments) * 0.5f * math::kPi;
                poly.push_back({centers[c] + vec2(std::cos(a), std::sin(a)) * radius, uv});
            }
    } else {
        // This winds clockwise while the circle winds counter-clockwise, so culling by winding
        // would lose one of them.
        poly = {{r.min, uv}, {{r.min.x, r.Max().y}, uv}, {r.Max(), uv}, {{r.Max().x, r.min.y}, uv}};
    }

    Fill fill = FillOf(image, r);
    if (fill.nothing) return;
    if (fill.radial) {
        // One convex wedge per quarter turn at most.
        for (float from = fill.fromDegrees; from < fill.toDegrees - 1e-4f; from += 90.f) {
            float to = std::min(from + 90.f, fill.toDegrees);
            vec2 d0(std::cos(glm::radians(from)), std::sin(glm::radians(from)));
            vec2 d1(std::cos(glm::radians(to)), std::sin(glm::radians(to)));
            // Two half-planes meet in a wedge only below half a turn, hence the quarter steps: 270
            // degrees takes three. The first keeps what lies counter-clockwise of from, the second
            // what lies clockwise of to.
            std::vector<HalfPlane> wedge{{fill.center, vec2(-d0.y, d0.x)}, {fill.center, vec2(d1.y, -d1.x)}};
            Emit(poly, wedge, toWorld, color);
        }
    } else {
        Emit(poly, fill.planes, toWorld, color);
    }

    if (sprite && !sprite->label.empty()) {
        // A first guess, then shrunk to 90% of the width. In 100 by 100 the guess is 45; a label
        // 180 wide at that size is halved to 22.5. One step is enough because advances grow
        // linearly with size.
        float size = std::min(r.size.y * 0.45f, r.size.x * 0.9f);
        auto runs = std::vector<TextRun>{{sprite->label, LabelColor(color)}};
        float width = 0.f;
        for (uint32_t cp : FontAtlas::Decode(sprite->label)) width += font_.Advance(cp, size);
        if (width > r.size.x * 0.9f && width > 0.f) size *= r.size.x * 0.9f / width;
        // Drawn after the shape to lie over it, clipped by the masks but not by the fill.
        AddText(runs, size, Alignment::MiddleCenter, r, toWorld, false);
    }
}

// Works in two passes: break the runs into lines with measured widths, then place the glyphs line
// by line. Each character carries its colour, so a word can span several runs without being split.
void UiBatch::AddText(const std::vector<TextRun>& runs, float size, Alignment alignment, const UiRect& rect,
                      const mat4& toWorld, bool wrap) {
    if (size <= 0.f || !font_.Loaded()) return;
    struct Char {
        uint32_t cp;
        Color color;
    };
    using Line = std::vector<Char>;
    // Both lists grow together, one width per line, and start with one empty line so back() is
    // valid.
    std::vector<Line> lines(1);
    std::vector<float> widths(1, 0.f);
    float space = font_.Advance(' ', size);
    // Words go onto the line while they fit; a word wider than the whole line gets a line of its own.
    Line word;
    float wordWidth = 0.f;
    auto flushWord = [&] {
        if (word.empty()) return;
        bool lineEmpty = lines.back().empty();
        // The small margin absorbs rounding. At width 100, a line of 60 plus a space of 5 and a
        // word of 40 makes 105, so the word moves down.
        if (wrap && !lineEmpty && widths.back() + space + wordWidth > rect.size.x + 1e-3f) {
            lines.emplace_back();
            widths.push_back(0.f);
            lineEmpty = true;
        }
        // The space between words is added here, when the next word arrives, so a wrapped line
        // neither ends nor starts with it.
        if (!lineEmpty) {
            lines.back().push_back({' ', word.front().color});
            widths.back() += space;
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        widths.back() += wordWidth;
        word.clear();
        wordWidth = 0.f;
    };
    for (const auto& run : runs)
        for (uint32_t cp : FontAtlas::Decode(run.text)) {
            if (cp == '\n') {
                // The pending word belongs to the line being ended, so it goes first. Two newlines
                // in a row leave an empty line that still takes height.
                flushWord();
                lines.emplace_back();
                widths.push_back(0.f);
            } else if (cp == ' ' || cp == '\t') {
                // Spaces at the start of a line are dropped, and a tab counts as one space.
                if (word.empty() && !lines.back().empty()) {   // a second space in a row stays
                    lines.back().push_back({' ', run.color});
                    widths.back() += space;
                }
                flushWord();
            } else if (cp >= 32) {
                // Other control characters are skipped.
                word.push_back({cp, run.color});
                wordWidth += font_.Advance(cp, size);
            }
        }
    // The last word has no separator after it to push it out.
    flushWord();

    float lineHeight = font_.LineHeight(size);
    float total = lineHeight * float(lines.size());
    // Alignment values count row by row, three to a row: 5 is column 2, row 1, which means right
    // and middle.
    int column = int(alignment) % 3, row = int(alignment) / 3;
    // Top edge of the whole block, y up. Two lines of 24 centred at y 50 start at 50 + 24 = 74.
    float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + total * 0.5f : rect.min.y + total;
    for (size_t i = 0; i < lines.size(); ++i) {
        float baseline = top - font_.Ascent(size) - lineHeight * float(i);
        float x = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - widths[i] * 0.5f : rect.Max().x - widths[i];
        for (const Char& ch : lines[i]) {
            GlyphQuad q;
            // A blank glyph draws nothing, but the pen below still moves past it.
            if (font_.Glyph(ch.cp, size, x, q)) {
                Polygon poly{{vec2(q.min.x, q.min.y + baseline), q.uvMin},
                             {vec2(q.min.x, q.max.y + baseline), vec2(q.uvMin.x, q.uvMax.y)},
                             {vec2(q.max.x, q.max.y + baseline), q.uvMax},
                             {vec2(q.max.x, q.min.y + baseline), vec2(q.uvMax.x, q.uvMin.y)}};
                Emit(std::move(poly), {}, toWorld, ch.color);
            }
            x += font_.Advance(ch.cp, size);
        }
    }
}

// UiModule decides the order; the triangles follow it only when Add is called along this list.
std::vector<Ref<Graphic>> UiBatch::WorldSpaceDrawOrder(const World& world) {
    return UiModule::DrawOrder(world, false);
}

} // namespace eng
