#pragma once
#include <array>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// The layout of a UI object: its rectangle follows from the parent rectangle through anchors (fractions
// of the parent), a pivot (fraction of itself), an anchored position and a size delta, all in canvas
// units. Scale and rotation come from the object's Transform (its local position is not used).
// "World" for UI is screen pixels (bottom-left origin, +Y up) under a screen-space canvas and world
// units under a world-space canvas. The rectangle and matrix are kept with what they were computed from
// and computed again only when that changed, so a query costs one check per level above, never a
// recomputation of every parent.
class RectTransform final : public Component {
public:
    // scene data
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 anchoredPosition{0.f};
    vec2 sizeDelta{100.f, 100.f};

    // geometry
    [[nodiscard]] UiRect Rect() const;            // local to the pivot, canvas units
    [[nodiscard]] vec2 Size() const { return Rect().size; }
    [[nodiscard]] mat4 LocalToWorld() const;      // local (pivot at 0) to world
    // Bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<vec3, 4> WorldCorners() const;
    [[nodiscard]] vec3 WorldPosition() const;     // the pivot's world point

    // screen points (screen-space canvases; a world-space one answers false)
    [[nodiscard]] bool ContainsScreenPoint(vec2 screenPoint) const;
    bool ScreenPointToLocalPoint(vec2 screenPoint, vec2& localPoint) const;
    [[nodiscard]] bool IsScreenSpace() const;

    // editing
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetAnchoredPositionX(float x) { anchoredPosition.x = x; }
    void SetAnchoredPositionY(float y) { anchoredPosition.y = y; }

    // tree
    [[nodiscard]] RectTransform* ParentRect() const;   // on the parent object, or nullptr
    [[nodiscard]] Canvas* RootCanvas() const;           // the outermost canvas above (or on) this object
    [[nodiscard]] static RectTransform* Of(const GameObject& object);

private:
    // The rectangle and matrix, with everything they follow from.
    struct Layout {
        vec2 anchorMin{0.f}, anchorMax{0.f}, pivot{0.f}, anchoredPosition{0.f}, sizeDelta{0.f};
        uint64_t transformVersion = 0;
        HandleId parent;                 // the parent rectangle, or the canvas of a root
        uint64_t parentRevision = 0;
        // a root: the screen and the canvas settings it was laid out for
        vec2 screen{0.f};
        int renderMode = -1, scaleMode = -1;
        vec2 referenceResolution{0.f};
        float matchWidthOrHeight = 0.f, scaleFactor = 0.f;
        UiRect rect;
        mat4 toWorld{1.f};
        uint64_t revision = 0;           // 0 until first computed; new with every recomputation
    };
    [[nodiscard]] const Layout& Current() const;
    [[nodiscard]] bool InputsUnchanged() const;
    void RememberInputs() const;
    // The parent rectangle and the matrix of its local space.
    void ParentSpace(UiRect& parentRect, mat4& parentToWorld) const;

    mutable Layout layout_;
};

} // namespace eng
