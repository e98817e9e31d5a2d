/*
 * Registers the caption and takes the boss component from obj; without obj the reference stays
 * empty.
 */
#include "game/bosses/VidaMotocierra.h"

#include "engine/core/GameObject.h"
#include "game/bosses/MotocierraBoss.h"

void VidaMotocierra::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<VidaMotocierra>("VidaMotocierra");
    AddCommon(b, "vidaCartel");
    b.Field("health", &VidaMotocierra::health);
}

void VidaMotocierra::FetchBoss() {
    if (obj) health = obj->GetComponent<MotocierraBoss>();
}
