/*
 * Two ways bring the wall down, and both end in Demolish, which spawns the optional effect and
 * bricks and removes the object. ExplodeWall acts at once and reports to the mission; Destroy only
 * starts a routine that waits first.
 */
#include "game/missions/props/BreakableWall.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/Level14Controller.h"

void BreakableWall::Register(eng::TypeRegistry& registry) {
    using W = BreakableWall;
    registry.Add<W>("BreakableWall")
        .Field("ExplodeFX", &W::ExplodeFX)
        .Field("Level14Controller", &W::Level14Controller)
        .Field("BrickPrefab", &W::BrickPrefab)
        .Field("CantDestroyByBomb", &W::CantDestroyByBomb)
        .Field("DestroyDelayTime", &W::DestroyDelayTime)
        .Method("ExplodeWall", &W::ExplodeWall)
        .Method("Destroy", &W::Destroy);
}

void BreakableWall::ExplodeWall() {
    if (CantDestroyByBomb) return;
    Demolish();
    if (::Level14Controller* mission = Level14Controller.Get()) mission->DestroyWall();
}

// The wall stands, and can still be blown up, until the wait is over.
void BreakableWall::Destroy() { StartRoutine(DestroyLater()); }

eng::Routine BreakableWall::DestroyLater() {
    co_await eng::Seconds{DestroyDelayTime};
    Demolish();
}

void BreakableWall::Demolish() {
    const eng::vec3 at = transform().Position();
    if (ExplodeFX) world().Instantiate(ExplodeFX, at, eng::quat(1, 0, 0, 0));
    if (BrickPrefab) world().Instantiate(BrickPrefab, at, eng::quat(1, 0, 0, 0));
    world().Destroy(Object());
}
