/*
 * Points the enemy car's caption at the AutoAtaque on obj, and keeps the current reference when
 * obj is empty.
 */
#include "game/bosses/CarHealth.h"

#include "engine/core/GameObject.h"
#include "game/bosses/AutoAtaque.h"

void CarHealth::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<CarHealth>("CarHealth");
    AddCommon(b, "vidaCartel");
    b.Field("health", &CarHealth::health);
}

void CarHealth::FetchBoss() {
    if (obj) health = obj->GetComponent<AutoAtaque>();
}
