/*
 * Saves the preferences and then quits; a failed save is logged but does not hold the quit back,
 * so the button always responds.
 */
#include "game/missions/legacy/BackToMain.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Application.h"

void BackToMain::Register(eng::TypeRegistry& registry) {
    registry.Add<BackToMain>("BackToMain").Method("BackToMainMenu", &BackToMain::BackToMainMenu);
}

void BackToMain::BackToMainMenu() {
    if (!eng::Preferences::Shared().Save()) eng::Log::Error("BackToMain: the preferences could not be saved before quitting");
    eng::Application::Quit();
}
