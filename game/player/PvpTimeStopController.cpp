/*
 * Holds the one definition of each static event, so raisers and listeners share the same two
 * lists.
 */
#include "game/player/PvpTimeStopController.h"

#include "engine/core/TypeRegistry.h"

eng::Event<eng::ObjectRef> PvpTimeStopController::OnTimeStopStart;
eng::Event<> PvpTimeStopController::OnTimeStopEnd;

void PvpTimeStopController::Register(eng::TypeRegistry& registry) {
    registry.Add<PvpTimeStopController>("PvpTimeStopController");
}
