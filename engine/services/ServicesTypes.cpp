#include "engine/services/ServicesTypes.h"

namespace eng {

void RegisterServicesTypes() {}

} // namespace eng
