#include "game/core/GraphicsController.h"

int GraphicsController::qualityLevel = 0;

void GraphicsController::SetQuality(int qualityIndex) { qualityLevel = qualityIndex; }
