#include "engine/ui/UiTypes.h"

namespace eng {

void RegisterUiTypes() {}

} // namespace eng
