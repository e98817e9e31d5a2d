/*
 * Ties a caption to the SuSController on obj and, once the shared caption start has run, starts a
 * timed routine that shows and then hides cartelInicio.
 */
#include "game/bosses/ControlTextoJefeFinal.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SuSController.h"

namespace {
constexpr float kBannerTime = 8.f;   // s of game time
}

void ControlTextoJefeFinal::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<ControlTextoJefeFinal>("ControlTextoJefeFinal");
    AddCommon(b, "vidaJefe");
    b.Field("cartelInicio", &ControlTextoJefeFinal::cartelInicio).Field("sus", &ControlTextoJefeFinal::sus);
}

void ControlTextoJefeFinal::FetchBoss() { sus = obj ? obj->GetComponent<SuSController>() : eng::Ref<SuSController>(); }

void ControlTextoJefeFinal::OnStart() {
    BossCaption::OnStart();
    StartRoutine(Banner());
}

eng::Routine ControlTextoJefeFinal::Banner() {
    if (cartelInicio) cartelInicio->SetActive(true);
    co_await eng::Seconds{kBannerTime};
    // Tested again because the banner object may have gone during the wait.
    if (cartelInicio) cartelInicio->SetActive(false);
}
