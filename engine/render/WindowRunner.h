#pragma once
#include <functional>
#include <string>

#include "engine/render/Window.h"

namespace eng {

class World;

struct WindowRunSettings {
    long frames = -1;          // stop after this many frames; -1: until the window closes
    double seconds = -1.0;     // stop after this much real time; -1: no limit
    std::string screenshot;    // PNG of the last frame; empty: none
    int targetFrameRate = 60;  // frames per second when the application asks for none
    std::function<int()> applicationFrameRate;     // asked every frame; <= 0 or unset: targetFrameRate
    int maxFps = -1;           // from the command line, wins over both: 0 no cap; -1 not given
    // Focus lost or regained; unset: the world's pause hooks (paused while unfocused).
    std::function<void(World&, bool focused)> focusChanged;
    std::function<bool()> stopRequested;           // polled every frame (a signal handler's flag)
    WindowSettings window;
};

// The windowed main loop: SDL events into the input and UI modules, one world step per frame at the
// real frame time, the renderer, a frame limiter, F11 for fullscreen, focus changes as application
// pause. Returns when the window closes, the world asks to quit or a bound is reached; the caller sends
// the quit hooks and saves. 0 on success, 1 without a window or when the screenshot failed.
class WindowRunner {
public:
    static int Run(World& world, const WindowRunSettings& settings);

private:
    static int RunWindow(World& world, const WindowRunSettings& settings);
};

} // namespace eng
