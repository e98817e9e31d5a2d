/*
 * Describes the navigation components to the global type registry, so their settings can be
 * reached by name. Each entry pairs a string with a member pointer, and the two are independent:
 * renaming a member leaves its registered name alone until the string is changed too. A member
 * added to one of these classes stays unknown to the registry until it gets a line here.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"

namespace eng {

void RegisterNavTypes() {
    auto& r = TypeRegistry::Global();
    // The numbers are literals, not taken from the enumerators, so a change to the values of
    // Collect has to be repeated here.
    r.AddEnum<NavMeshSurface::Collect>({{"Children", 0}, {"All", 1}});
    r.Add<NavMeshSurface>("NavMeshSurface")
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("agentSlope", &NavMeshSurface::agentSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("buildOnLoad", &NavMeshSurface::buildOnLoad);
    // Only the stored ends are registered; StartPosition and EndPosition derive the world
    // positions from them.
    r.Add<OffMeshLink>("OffMeshLink")
        .Field("startTransform", &OffMeshLink::startTransform)
        .Field("endTransform", &OffMeshLink::endTransform)
        .Field("startPoint", &OffMeshLink::startPoint)
        .Field("endPoint", &OffMeshLink::endPoint)
        .Field("biDirectional", &OffMeshLink::biDirectional)
        .Field("radius", &OffMeshLink::radius);
    // Settings only: the path, velocity and destination that NavMeshWorld::QueryAgent reports are
    // not registered.
    r.Add<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("updateUpAxis", &NavMeshAgent::updateUpAxis)
        .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
        .Field("isStopped", &NavMeshAgent::isStopped);
}

} // namespace eng
