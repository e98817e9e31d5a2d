/*
 * Keeps the chosen quality index in a static, so all instances share one value; the index is
 * stored unchecked.
 */
#include "game/core/GraphicsController.h"

#include "engine/core/TypeRegistry.h"

int GraphicsController::qualityLevel = 0;

void GraphicsController::SetQuality(int qualityIndex) { qualityLevel = qualityIndex; }

void GraphicsController::Register(eng::TypeRegistry& registry) {
    registry.Add<GraphicsController>("GraphicsController").Method("SetQuality", &GraphicsController::SetQuality);
}
