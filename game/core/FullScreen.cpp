#include "game/core/FullScreen.h"

bool FullScreen::isFullScreen = false;

void FullScreen::SetFullScreen(bool fullScreen) { isFullScreen = fullScreen; }
