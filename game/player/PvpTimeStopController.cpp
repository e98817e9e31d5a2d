#include "game/player/PvpTimeStopController.h"

eng::Event<eng::ObjectRef> PvpTimeStopController::OnTimeStopStart;
eng::Event<> PvpTimeStopController::OnTimeStopEnd;
