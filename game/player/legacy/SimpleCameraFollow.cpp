/*
 * Places its object 5 up and 12 back from the character every frame, in fixed axes, so the
 * character's turning doesn't swing it.
 */
#include "game/player/legacy/SimpleCameraFollow.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void SimpleCameraFollow::OnUpdate() {
    if (auto* target = character.Get()) transform().SetPosition(target->transform().Position() + eng::vec3(0.f, 5.f, -12.f));
}

void SimpleCameraFollow::Register(eng::TypeRegistry& registry) {
    registry.Add<SimpleCameraFollow>("SimpleCameraFollow")
        .Field("character", &SimpleCameraFollow::character);
}
