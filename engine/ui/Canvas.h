#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI tree. A screen-space canvas covers the screen, scaled so that its reference
// resolution fits (matching width, height or between); a world-space canvas is a rectangle placed by
// its object's transform. Canvases draw in sorting order, higher on top; a canvas inside another
// canvas is part of it.
class Canvas final : public Component {
public:
    // scene data
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{1280.f, 720.f};   // px
    float matchWidthOrHeight = 0.f;            // 0 match width, 1 match height, between in log space
    float scaleFactor = 1.f;                   // for constant pixel size
    int sortingOrder = 0;

    [[nodiscard]] float ScaleFactor() const;   // screen px per canvas unit
    [[nodiscard]] bool IsScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

private:
    void OnCreate() override;
};

} // namespace eng
