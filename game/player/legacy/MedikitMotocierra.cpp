/*
 * Registers the medikit made for the chainsaw hero with its `obj` field.
 */
#include "game/player/legacy/MedikitMotocierra.h"

#include "engine/core/TypeRegistry.h"

void MedikitMotocierra::Register(eng::TypeRegistry& registry) {
    registry.Add<MedikitMotocierra>("MedikitMotocierra")
        .Field("obj", &MedikitMotocierra::obj);
}
