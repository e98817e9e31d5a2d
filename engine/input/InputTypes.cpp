#include "engine/input/InputTypes.h"

namespace eng {

void RegisterInputTypes() {}

} // namespace eng
