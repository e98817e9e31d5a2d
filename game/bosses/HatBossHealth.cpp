/*
 * Points the caption at the HatBoss on obj, keeping the old reference if obj is empty, and runs a
 * timed opening message once the shared caption start is done.
 */
#include "game/bosses/HatBossHealth.h"

#include "engine/core/GameObject.h"
#include "game/bosses/HatBoss.h"

namespace {
constexpr float kOpeningTime = 15.f;   // s of game time
}

void HatBossHealth::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HatBossHealth>("HatBossHealth");
    AddCommon(b, "vidaCartel");
    b.Field("mensajeInicio", &HatBossHealth::mensajeInicio).Field("boss", &HatBossHealth::boss);
}

void HatBossHealth::FetchBoss() {
    if (obj) boss = obj->GetComponent<HatBoss>();
}

void HatBossHealth::OnStart() {
    BossCaption::OnStart();
    StartRoutine(Opening());
}

eng::Routine HatBossHealth::Opening() {
    if (mensajeInicio) mensajeInicio->SetActive(true);
    co_await eng::Seconds{kOpeningTime};
    // The message object may have been destroyed during the wait, hence the second test.
    if (mensajeInicio) mensajeInicio->SetActive(false);
}
