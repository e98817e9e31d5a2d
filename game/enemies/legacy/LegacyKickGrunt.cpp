/*
 * Finds the hero's controller once at creation and makes the kick a direct subtraction from its
 * health.
 */
#include "game/enemies/legacy/LegacyKickGrunt.h"

#include "engine/core/Log.h"
#include "game/player/legacy/LegacyMovement.h"

namespace {
constexpr float kKickDamage = 10.f;
} // namespace

void LegacyKickGrunt::OnCreate() {
    LegacyGrunt::OnCreate();
    movement = obj ? FindLegacyHero(*obj, Hero()) : eng::Ref<LegacyMovement>{};
}

void LegacyKickGrunt::Strike() {
    pateando = true;
    PlayState(KickState());
    // There is no contact test here: Attack calls this in attack range, and that is enough for the
    // kick to land.
    if (auto* hero = movement.Get()) hero->health -= kKickDamage;
    else eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no ", LegacyHeroName(Hero()), " on obj, kick without damage");
    Play(someSound);
}
