/*
 * Replaces the stored screen size as a pair, or keeps both old values when either is refused.
 */
#include "engine/input/Screen.h"

#include "engine/core/Log.h"

namespace eng {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: refused size ", width, "x", height);
        return;
    }
    width_ = width;
    height_ = height;
}

} // namespace eng
