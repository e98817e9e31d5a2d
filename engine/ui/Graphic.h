#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;

// Something drawn in a UI rectangle (image, text). With raycastTarget on it also catches pointers.
class Graphic : public Component {
public:
    // scene data
    Color color = Color::White();
    bool raycastTarget = true;

    void SetAlpha(float alpha) { color.a = alpha; }
    // Colour with the alpha of every canvas group above multiplied in: what the renderer draws.
    [[nodiscard]] Color DrawColor() const;
    [[nodiscard]] RectTransform* Rect() const;
    // Drawn at all: enabled, active in the tree, and under a rectangle.
    [[nodiscard]] bool IsDrawn() const;
};

} // namespace eng
