#pragma once
#include "engine/core/ByName.h"
#include "engine/core/Handle.h"

// A mission controller that a level prop reports to, named by its registered type and the operation
// that counts one more (the wall and pillar missions; declared in game/missions/LevelCalls.h).
// The controller is scene data; a prop whose controller is not set counts nothing.
struct MissionCounter {
    eng::TypeName controller;
    eng::MethodName<> operation;

    // One more on the controller's count; false, with a log line, when the object holds no such controller.
    bool Count(const eng::ObjectRef& object) const;
};
