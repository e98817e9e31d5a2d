/*
 * Bakes a font file into one coverage bitmap and later turns code points into placed glyph
 * rectangles taken from it. Load fills the glyph table, pixels and metrics together, and the other
 * calls scale those numbers to the font size asked for. Text goes through Decode first; each code
 * point then goes to Glyph for its rectangle and to Advance for the pen step.
 */
#include "engine/render/FontAtlas.h"

#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace eng {

// Members change only after the font has parsed and baked, so a failed call leaves the atlas as it
// was.
bool FontAtlas::Load(const std::filesystem::path& ttf, float bakePixelHeight) {
    std::ifstream in(ttf, std::ios::binary);
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) data.clear();
    stbtt_fontinfo info;
    if (data.empty() || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Font ", ttf.string(), " is missing or unreadable; texts will not show");
        return false;
    }
    constexpr int kSize = 1024;
    constexpr int kCount = kLastCodepoint - kFirstCodepoint + 1;
    std::vector<uint8_t> pixels(size_t(kSize) * kSize, 0);
    std::vector<stbtt_bakedchar> baked(kCount);
    // The last rows stay free for the white texel.
    int used = stbtt_BakeFontBitmap(data.data(), 0, bakePixelHeight, pixels.data(), kSize, kSize - 4, kFirstCodepoint,
                                    kCount, baked.data());
    // Zero means no glyph fit. A negative result, when only the first characters fit, is accepted;
    // the rest stay zeroed and draw nothing.
    if (used == 0) {
        Log::Error("Font ", ttf.string(), " could not be baked; texts will not show");
        return false;
    }
    for (int y = kSize - 4; y < kSize; ++y)
        for (int x = 0; x < 4; ++x) pixels[size_t(y) * kSize + x] = 255;

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // With 1000 units per em, ascent 900 and descent -300, a 48 px bake scales by 48 / 1200 =
    // 0.04; em is 0.001, so bakeHeight_ becomes 40.
    float em = stbtt_ScaleForMappingEmToPixels(&info, 1.f);
    float bakeScale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    // BakeFontBitmap scales by pixel height (ascent - descent); our sizes are em heights.
    bakeHeight_ = bakeScale / em;
    ascent_ = float(ascent) * em;
    descent_ = float(descent) * em;
    lineGap_ = float(gap) * em;

    glyphs_.clear();
    for (auto& b : baked)
        glyphs_.push_back({float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff, b.xadvance});
    pixels_ = std::move(pixels);
    width_ = height_ = kSize;
    // The middle of the 4 by 4 white block, so linear filtering blends white only with white.
    whiteUv_ = vec2(2.f / kSize, (float(kSize) - 2.f) / kSize);
    loaded_ = true;
    return true;
}

const FontAtlas::Baked& FontAtlas::Find(uint32_t codepoint) const {
    // Callers check loaded_ first, because glyphs_ is empty until a font is loaded.
    if (codepoint < kFirstCodepoint || codepoint > kLastCodepoint) codepoint = '?';
    return glyphs_[codepoint - kFirstCodepoint];
}

float FontAtlas::Advance(uint32_t codepoint, float size) const {
    if (!loaded_) return size * 0.5f;
    return Find(codepoint).advance / bakeHeight_ * size;
}

bool FontAtlas::Glyph(uint32_t codepoint, float size, float x, GlyphQuad& out) const {
    if (!loaded_) return false;
    const Baked& b = Find(codepoint);
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;
    float k = size / bakeHeight_;
    // The bake measures y downward from the baseline, so signs flip: yoff -30 with a height of 30
    // and k 0.5 gives min.y 0 and max.y 15.
    out.min = vec2(x + b.xoff * k, -(b.yoff + (b.y1 - b.y0)) * k);
    out.max = vec2(x + (b.xoff + (b.x1 - b.x0)) * k, -b.yoff * k);
    // uv v runs down the atlas; min.y is the glyph's bottom edge, i.e. the atlas row y1.
    out.uvMin = vec2(b.x0 / float(width_), b.y1 / float(height_));
    out.uvMax = vec2(b.x1 / float(width_), b.y0 / float(height_));
    return true;
}

std::vector<uint32_t> FontAtlas::Decode(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte or a sequence cut off by the end. Only one byte is skipped, so
        // a valid character right after it is still read.
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace eng
