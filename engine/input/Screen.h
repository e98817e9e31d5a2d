#pragma once

namespace eng {

// The size of the screen in pixels, process-wide. The window sets it; headless runs keep the default.
// Screen coordinates have their origin at the bottom-left corner, y up.
class Screen {
public:
    [[nodiscard]] static int Width() { return width_; }
    [[nodiscard]] static int Height() { return height_; }
    static void SetSize(int width, int height);   // refused (logged) unless both are positive

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

} // namespace eng
