/*
 * Works out a link's two ends afresh on every call, so moving an end object or this transform
 * shows in the next result.
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/core/GameObject.h"

namespace eng {

vec3 OffMeshLink::StartPosition() const {
    if (GameObject* o = startTransform.Get()) return o->transform().Position();
    return transform().TransformPoint(startPoint);
}

vec3 OffMeshLink::EndPosition() const {
    if (GameObject* o = endTransform.Get()) return o->transform().Position();
    return transform().TransformPoint(endPoint);
}

} // namespace eng
