/*
 * Asks the world's NavMeshWorld for a mesh when an enabled surface has buildOnLoad set.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace eng {

void NavMeshSurface::OnEnable() {
    if (buildOnLoad) world().GetModule<NavMeshWorld>().SurfaceEnabled(*this);
}

} // namespace eng
