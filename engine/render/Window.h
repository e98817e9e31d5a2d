#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

struct WindowSettings {
    std::string title = "wheelhero";
    int width = 1280;    // px
    int height = 720;    // px
    bool vsync = true;
    bool fullscreen = false;
};

// The game's one desktop window with its OpenGL 3.3 core context (software renderers included).
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL video, opens the window and makes its context current; false, logged, when there is
    // no display or no 3.3 core context.
    bool Open(const WindowSettings& settings);
    [[nodiscard]] bool IsOpen() const;

    [[nodiscard]] glm::ivec2 DrawableSize() const;   // framebuffer px
    [[nodiscard]] glm::ivec2 WindowSize() const;     // event coordinates
    [[nodiscard]] bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);              // desktop-sized, no mode change
    void SetSize(int width, int height);              // refused (logged) unless both are positive
    [[nodiscard]] bool VsyncOn() const;
    void Swap();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
