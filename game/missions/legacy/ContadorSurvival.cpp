/*
 * Keeps a list of the objects inside the trigger, added on entry and erased on exit, and counts
 * them by tag on request.
 */
#include "game/missions/legacy/ContadorSurvival.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

void ContadorSurvival::Register(eng::TypeRegistry& registry) {
    registry.Add<ContadorSurvival>("ContadorSurvival").Field("taggedObjects", &ContadorSurvival::taggedObjects);
}

int ContadorSurvival::GetTaggedObjectCount(std::string_view tagToCheck) const {
    int count = 0;
    for (const auto& ref : taggedObjects)
        if (const eng::GameObject* o = ref.Get(); o && o->Tag() == tagToCheck) ++count;
    return count;
}

void ContadorSurvival::OnTriggerEnter(eng::Collider& other) {
    const eng::ObjectRef entering = other.Object();
    if (std::find(taggedObjects.begin(), taggedObjects.end(), entering) == taggedObjects.end())
        taggedObjects.push_back(entering);
}

void ContadorSurvival::OnTriggerExit(eng::Collider& other) {
    std::erase(taggedObjects, other.Object());
}
