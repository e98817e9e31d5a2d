#include "engine/anim/AnimTypes.h"

namespace eng {

void RegisterAnimTypes() {}

} // namespace eng
