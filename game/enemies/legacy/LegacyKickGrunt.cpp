#include "game/enemies/legacy/LegacyKickGrunt.h"

#include "engine/core/Log.h"
#include "game/player/legacy/LegacyMovement.h"

namespace {
constexpr float kKickDamage = 10.f;
} // namespace

void LegacyKickGrunt::OnCreate() {
    LegacyGrunt::OnCreate();
    movement.Reset();
    if (auto* hero = obj.Get())
        for (auto& c : hero->Components())
            if (c->TypeName() == HeroType()) {
                movement = eng::Ref<eng::Component>(c.get()).As<LegacyMovement>();
                break;
            }
}

void LegacyKickGrunt::Strike() {
    pateando = true;
    PlayState(KickState());
    if (auto* hero = movement.Get()) hero->health -= kKickDamage;
    else eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no ", HeroType(), " on obj, kick without damage");
    Play(someSound);
}
