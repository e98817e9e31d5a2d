#include "game/player/Character.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/SkinnedMeshRenderer.h"

// Plain template data; the mounts are read by the loadout and the menu preview.

void Character::Register(eng::TypeRegistry& registry) {
    registry.Add<Character>("Character")
        .Field("skinnedMeshRenderer", &Character::skinnedMeshRenderer)
        .Field("HatPos", &Character::HatPos)
        .Field("ClockPos", &Character::ClockPos);
}
