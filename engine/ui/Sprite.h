#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

enum class SpriteShape { Rect, Circle, RoundRect };

// A named placeholder picture (content kind "sprites"): a coloured shape with an optional label.
//   {"color": "#FFCC00", "shape": "roundrect", "label": "Play", "size": [200, 80], "border": [10, 10, 10, 10]}
struct Sprite {
    std::string name;
    Color color = Color::White();
    SpriteShape shape = SpriteShape::Rect;
    std::string label;
    vec2 size{100.f, 100.f};    // px at a scale of 1: the native size
    vec4 border{0.f};           // px left, bottom, right, top kept unstretched when sliced

    // Reads one sprite description; false with a message, leaving out untouched, for a bad one.
    static bool FromJson(const std::string& name, const Json& value, Sprite& out, std::string& error);
    // The sprite of that name; a missing one is logged once per name and gives nullptr.
    [[nodiscard]] static std::shared_ptr<const Sprite> Find(std::string_view name);
};

} // namespace eng
