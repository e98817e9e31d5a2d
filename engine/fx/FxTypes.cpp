#include "engine/fx/FxTypes.h"

namespace eng {

void RegisterFxTypes() {}

} // namespace eng
