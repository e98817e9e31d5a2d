/*
 * Finds the SniperFinger on obj for the caption to follow; with no obj, FetchBoss leaves the
 * health reference as it was.
 */
#include "game/bosses/BossSniperHealth.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SniperFinger.h"

void BossSniperHealth::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<BossSniperHealth>("BossSniperHealth");
    AddCommon(b, "vidaCartel");
    b.Field("health", &BossSniperHealth::health);
}

void BossSniperHealth::FetchBoss() {
    if (obj) health = obj->GetComponent<SniperFinger>();
}
