/*
 * Registers the medikit of the base chapter with its `obj` field.
 */
#include "game/player/legacy/Medikit.h"

#include "engine/core/TypeRegistry.h"

void Medikit::Register(eng::TypeRegistry& registry) {
    registry.Add<Medikit>("Medikit")
        .Field("obj", &Medikit::obj);
}
