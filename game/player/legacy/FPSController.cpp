#include "game/player/legacy/FPSController.h"

#include "engine/platform/Application.h"

void FPSController::OnStart() { eng::Application::SetTargetFrameRate(60); }
