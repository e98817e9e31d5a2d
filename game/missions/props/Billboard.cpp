/*
 * Fetches the main camera once at start, then on each fixed step turns the sign along the line
 * from camera to sign.
 */
#include "game/missions/props/Billboard.h"

#include "engine/camera/Camera.h"
#include "engine/core/TypeRegistry.h"

void Billboard::Register(eng::TypeRegistry& registry) { registry.Add<Billboard>("Billboard"); }

void Billboard::OnStart() { cam = eng::Camera::Main(); }

void Billboard::OnFixedUpdate() {
    eng::Camera* camera = cam.Get();
    if (!camera) return;
    const eng::vec3 along = transform().Position() - camera->transform().Position();
    // This is a squared length: closer than about 0.00001 units there is no usable direction, so
    // the old rotation stays.
    if (glm::dot(along, along) > 1e-10f) transform().SetRotation(eng::math::LookRotation(along));
}
