/*
 * Looks the controller up by type name and runs its counting operation by name, so this code needs
 * no mission header.
 */
#include "game/missions/props/MissionCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool MissionCounter::Count(const eng::ObjectRef& object) const {
    eng::GameObject* o = object.Get();
    // An empty reference counts nothing and, unlike a missing controller, leaves no log line.
    if (!o) return false;
    eng::Component* mission = eng::ByName::Find(*o, controller);
    if (!mission) {
        eng::Log::Error(o->Path(), " holds no ", controller.name, "; nothing counted");
        return false;
    }
    return eng::ByName::Call(*mission, operation);
}
