#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// One glyph placed by a layout: a rectangle in layout units (y up, the baseline at y = 0 of its line)
// and its part of the atlas.
struct GlyphQuad {
    vec2 min{0.f}, max{0.f};
    vec2 uvMin{0.f}, uvMax{0.f};
};

// A font baked once into an 8-bit coverage atlas (Latin-1 range), with a solid white texel for
// untextured shapes, so the whole UI draws from one texture.
class FontAtlas {
public:
    static constexpr int kFirstCodepoint = 32;
    static constexpr int kLastCodepoint = 255;

    // false, logged, for a missing or unreadable font; the atlas stays usable (white texel only)
    bool Load(const std::filesystem::path& ttf, float bakePixelHeight = 48.f);
    [[nodiscard]] bool Loaded() const { return loaded_; }

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] const std::vector<uint8_t>& Pixels() const { return pixels_; }
    [[nodiscard]] vec2 WhiteUv() const { return whiteUv_; }

    // metrics at a font size (the em height, layout units)
    [[nodiscard]] float Ascent(float size) const { return ascent_ * size; }
    [[nodiscard]] float Descent(float size) const { return descent_ * size; }   // negative
    [[nodiscard]] float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
    [[nodiscard]] float Advance(uint32_t codepoint, float size) const;
    // The glyph at pen position x on the baseline; false for a blank one (space).
    bool Glyph(uint32_t codepoint, float size, float x, GlyphQuad& out) const;

    // UTF-8 into code points; a broken sequence reads as '?'.
    [[nodiscard]] static std::vector<uint32_t> Decode(std::string_view utf8);

private:
    struct Baked {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;      // atlas px
        float xoff = 0, yoff = 0, advance = 0;      // bake px, y down
    };
    [[nodiscard]] const Baked& Find(uint32_t codepoint) const;

    bool loaded_ = false;
    int width_ = 1;
    int height_ = 1;
    std::vector<uint8_t> pixels_{255};
    vec2 whiteUv_{0.5f, 0.5f};
    float bakeHeight_ = 48.f;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.f;   // per unit of size
    std::vector<Baked> glyphs_;
};

} // namespace eng
