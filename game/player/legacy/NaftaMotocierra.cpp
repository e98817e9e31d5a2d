#include "game/player/legacy/NaftaMotocierra.h"

#include "engine/core/TypeRegistry.h"

void NaftaMotocierra::Register(eng::TypeRegistry& registry) {
    registry.Add<NaftaMotocierra>("NaftaMotocierra")
        .Field("obj", &NaftaMotocierra::obj);
}
