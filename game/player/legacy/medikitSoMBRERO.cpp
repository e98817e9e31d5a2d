/*
 * Registers the medikit with its obj field; the healing is the header's Apply override.
 */
#include "game/player/legacy/medikitSoMBRERO.h"

#include "engine/core/TypeRegistry.h"

void medikitSoMBRERO::Register(eng::TypeRegistry& registry) {
    registry.Add<medikitSoMBRERO>("medikitSoMBRERO")
        .Field("obj", &medikitSoMBRERO::obj);
}
