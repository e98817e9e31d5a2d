/*
 * Makes a single request at start; nothing here puts the earlier rate back afterwards.
 */
#include "game/player/legacy/FPSController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"

void FPSController::OnStart() { eng::Application::SetTargetFrameRate(60); }

void FPSController::Register(eng::TypeRegistry& registry) {
    registry.Add<FPSController>("FPSController");
}
