/*
 * Feeds the shared fade with the health of the SuSController on obj; an empty obj clears the
 * reference.
 */
#include "game/bosses/FadeoutControllerSUs.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SuSController.h"

void FadeoutControllerSUs::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<FadeoutControllerSUs>("FadeoutControllerSUs");
    AddCommon(b);
    b.Field("sus", &FadeoutControllerSUs::sus);
}

void FadeoutControllerSUs::FetchBoss() { sus = obj ? obj->GetComponent<SuSController>() : eng::Ref<SuSController>(); }

// An empty result means there is no boss to read, which a plain 0 would confuse with a beaten one.
std::optional<float> FadeoutControllerSUs::BossHealthNow() const {
    if (const SuSController* boss = sus.Get()) return boss->health;
    return std::nullopt;
}
