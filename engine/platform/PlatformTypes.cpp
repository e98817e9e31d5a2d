#include "engine/platform/PlatformTypes.h"

namespace eng {

void RegisterPlatformTypes() {}

} // namespace eng
