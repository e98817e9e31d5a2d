/*
 * Spawns the piernas prefab at this object's position and returns it, or an empty reference when
 * none is set.
 */
#include "game/enemies/InstanciaPartesAbajo.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

eng::ObjectRef InstanciaPartesAbajo::InstantiateLowerPart() {
    if (!piernas) return {};
    // Multiplied on the right, the tilt turns about the body's own x axis.
    const eng::quat lying = transform().Rotation() * glm::angleAxis(glm::radians(-90.f), eng::vec3(1, 0, 0));
    return world().Instantiate(piernas, transform().Position(), lying);
}

void InstanciaPartesAbajo::Register(eng::TypeRegistry& registry) {
    registry.Add<InstanciaPartesAbajo>("InstanciaPartesAbajo").Field("piernas", &InstanciaPartesAbajo::piernas);
}
