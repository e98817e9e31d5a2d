/*
 * Finds the main camera, builds the renderer's matrices and converts between pixels and world
 * space. The pixel conversions do not use the matrices: they work from the same transform and
 * field of view directly, so a change to the projection has to be made in both places.
 */
#include "engine/camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/input/Screen.h"

namespace eng {

namespace {
vec2 ScreenSize() { return {float(Screen::Width()), float(Screen::Height())}; }
// A screen without height counts as square, which avoids a division by zero.
float Aspect(vec2 size) { return size.y > 0.f ? size.x / size.y : 1.f; }
} // namespace

Ref<Camera> Camera::Main() {
    World* w = World::Current();
    if (!w) return {};
    for (ObjectRef o : w->FindAllWithTag("MainCamera"))
        for (auto& cam : o->GetComponents<Camera>())
            if (cam->Enabled()) return cam;
    return {};
}

mat4 Camera::ViewMatrix() const {
    // The camera looks down its +Z with +X to its right; view space looks down -Z with +X right.
    const Transform& t = transform();
    mat4 cameraToWorld = glm::translate(mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The flip follows the inverse: a point 5 m ahead has z = 5 in camera space and -5 in view
    // space. Only position and rotation enter, so the object's scale has no effect.
    return glm::scale(mat4(1.f), vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(vec2 screenPoint) const { return ScreenPointToRay(screenPoint, ScreenSize()); }

Ray Camera::ScreenPointToRay(vec2 p, vec2 size) const {
    // Maps pixels to -1..1, so x = 600 on an 800 pixel wide screen gives 0.5. An empty screen uses
    // the centre.
    vec2 ndc = size.x > 0.f && size.y > 0.f ? vec2(2.f * p.x / size.x - 1.f, 2.f * p.y / size.y - 1.f) : vec2(0.f);
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    vec3 local(ndc.x * tanHalf * Aspect(size), ndc.y * tanHalf, 1.f);
    const Transform& t = transform();
    vec3 dir = glm::normalize(t.Rotation() * local);
    return Ray{t.Position() + dir * (nearClipPlane / glm::length(local)), dir};
}

vec3 Camera::WorldToScreenPoint(vec3 world) const { return WorldToScreenPoint(world, ScreenSize()); }

vec3 Camera::WorldToScreenPoint(vec3 world, vec2 size) const {
    const Transform& t = transform();
    vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float z = local.z;
    // Keeps the divisor off zero without changing its side; the returned z is still the unadjusted
    // one.
    if (std::fabs(z) < 1e-6f) z = z < 0.f ? -1e-6f : 1e-6f;
    vec2 ndc(local.x / (z * tanHalf * Aspect(size)), local.y / (z * tanHalf));
    // Behind the camera the negative divisor mirrors x and y, so check the sign of z before using
    // them.
    return {(ndc.x + 1.f) * 0.5f * size.x, (ndc.y + 1.f) * 0.5f * size.y, local.z};
}

} // namespace eng
