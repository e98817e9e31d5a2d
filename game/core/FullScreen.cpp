/*
 * Keeps one full-screen flag for the whole program; the setter stores the value and does nothing
 * else.
 */
#include "game/core/FullScreen.h"

#include "engine/core/TypeRegistry.h"

bool FullScreen::isFullScreen = false;

void FullScreen::SetFullScreen(bool fullScreen) { isFullScreen = fullScreen; }

void FullScreen::Register(eng::TypeRegistry& registry) {
    registry.Add<FullScreen>("FullScreen").Method("SetFullScreen", &FullScreen::SetFullScreen);
}
