#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class RectTransform;
class TypeRegistry;
} // namespace eng

// The knob that shows how the joystick is pushed: it darts out and waits, over and over, in real time so
// it moves while the game stands still; switched off, it is back where it started.
class TutorKnob final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kReach = 120.f;          // canvas units of one push
    static constexpr float kDrop = 60.f;            // below the start, where a vertical push begins

    // scene data
    bool MoveHorizontal = false;
    bool MoveToLeft = false;                        // sends a horizontal push to +X all the same
    float delay = 1.f;                              // s of rest after each push
    float timelast = 0.5f;                          // s of one push

    eng::Tween sequence;

private:
    void OnEnable() override;
    void OnDisable() override;

    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::Image> image;
    eng::vec2 startPosition{0.f};
};
