/*
 * Starts one routine at start, which waits out the subclass's Delay() and then tries to load its
 * BuildIndex().
 */
#include "game/missions/legacy/LegacyTimedLoad.h"

#include "game/missions/legacy/LegacySceneFlow.h"

void LegacyTimedLoad::OnStart() { StartRoutine(LoadLater(this)); }

eng::Routine LegacyTimedLoad::LoadLater(LegacyTimedLoad* self) {
    co_await eng::Seconds{self->Delay()};
    LegacySceneFlow::Load(*self, self->BuildIndex(), self->warned);
}
