#include "engine/nav/NavTypes.h"

namespace eng {

void RegisterNavTypes() {}

} // namespace eng
