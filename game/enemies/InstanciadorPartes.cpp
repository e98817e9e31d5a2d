/*
 * Spawns the torsoArriba prefab at this object's position and returns it, or an empty reference
 * when none is set.
 */
#include "game/enemies/InstanciadorPartes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

eng::ObjectRef InstanciadorPartes::InstantiateUpperPart() {
    if (!torsoArriba) return {};
    // Multiplied on the right, the tilt turns about the body's own x axis.
    const eng::quat lying = transform().Rotation() * glm::angleAxis(glm::radians(-90.f), eng::vec3(1, 0, 0));
    return world().Instantiate(torsoArriba, transform().Position(), lying);
}

void InstanciadorPartes::Register(eng::TypeRegistry& registry) {
    registry.Add<InstanciadorPartes>("InstanciadorPartes").Field("torsoArriba", &InstanciadorPartes::torsoArriba);
}
