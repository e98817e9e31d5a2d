/*
 * Gives the shared fade the health of SusControllerFaseDos; without obj the handle is set to
 * empty, and an empty handle gives no value, which differs from zero health.
 */
#include "game/bosses/SUsfasedosFADE.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SusControllerFaseDos.h"

void SUsfasedosFADE::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<SUsfasedosFADE>("SUsfasedosFADE");
    AddCommon(b);
    b.Field("sus", &SUsfasedosFADE::sus);
}

void SUsfasedosFADE::FetchBoss() { sus = obj ? obj->GetComponent<SusControllerFaseDos>() : eng::Ref<SusControllerFaseDos>(); }

std::optional<float> SUsfasedosFADE::BossHealthNow() const {
    if (const SusControllerFaseDos* boss = sus.Get()) return boss->health;
    return std::nullopt;
}
