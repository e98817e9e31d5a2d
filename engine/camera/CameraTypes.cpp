#include "engine/camera/CameraTypes.h"

namespace eng {

void RegisterCameraTypes() {}

} // namespace eng
