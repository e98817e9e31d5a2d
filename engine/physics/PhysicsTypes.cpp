#include "engine/physics/PhysicsTypes.h"

namespace eng {

void RegisterPhysicsTypes() {}

} // namespace eng
