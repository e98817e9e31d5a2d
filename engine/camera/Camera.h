#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct Ray {
    vec3 origin{0.f};
    vec3 direction{0.f, 0.f, 1.f};   // unit length
    [[nodiscard]] vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its transform's forward (+Z). The main camera is the first enabled
// camera, in scene order, on an active object tagged "MainCamera". Screen points are pixels with the
// origin at the bottom-left corner; the helpers without a size use Screen.
class Camera final : public Component {
public:
    // scene data
    float fieldOfView = 60.f;      // degrees, vertical
    float nearClipPlane = 0.3f;    // m
    float farClipPlane = 1000.f;   // m
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    float depth = 0.f;             // higher draws later (on top)

    [[nodiscard]] static Ref<Camera> Main();   // of the current world; empty when there is none

    [[nodiscard]] Ray ScreenPointToRay(vec2 screenPoint) const;
    [[nodiscard]] Ray ScreenPointToRay(vec2 screenPoint, vec2 screenSize) const;
    // x, y in pixels; z the distance in front of the camera along its forward (negative behind it)
    [[nodiscard]] vec3 WorldToScreenPoint(vec3 world) const;
    [[nodiscard]] vec3 WorldToScreenPoint(vec3 world, vec2 screenSize) const;

    // for the renderer
    [[nodiscard]] mat4 ViewMatrix() const;
    [[nodiscard]] mat4 ProjectionMatrix(float aspect) const;
};

} // namespace eng
