/*
 * Wraps one SDL window and its OpenGL context behind a pointer to a private struct, so that no SDL
 * type appears in the header. Open does all the setup and either leaves a window with a current
 * context or reports failure with no window kept. The other calls test that window pointer first,
 * so before a successful Open the queries give zero or false and the actions do nothing.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace eng {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool vsync = false;

    // Teardown runs in reverse of setup, because the context belongs to the window and both need
    // the video subsystem. The checks let a half-finished Open be cleaned up too.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::Open(const WindowSettings& settings) {
    Impl& w = *impl_;
    // A second call keeps the existing window and ignores the new settings.
    if (w.window) return true;
    if (settings.width <= 0 || settings.height <= 0) {
        Log::Error("Window: size ", settings.width, "x", settings.height, " refused");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: no display (", SDL_GetError(), ")");
        return false;
    }
    w.videoStarted = true;
    // SDL reads these attributes while it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, a 1280x720 window may have a 2560x1440 framebuffer, which is why
    // DrawableSize and WindowSize are separate.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
    if (!w.window) {
        Log::Error("Window: cannot open (", SDL_GetError(), ")");
        return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        Log::Error("Window: no OpenGL 3.3 core context (", SDL_GetError(), ")");
        // Dropping the window keeps IsOpen false and lets a later Open try again.
        SDL_DestroyWindow(w.window);
        w.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    // Adaptive first, then plain vsync; without either the runner's frame limiter paces us alone.
    w.vsync = settings.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

bool Window::IsOpen() const { return impl_->window != nullptr; }

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 s(0);
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 s(0);
    if (impl_->window) SDL_GetWindowSize(impl_->window, &s.x, &s.y);
    return s;
}

bool Window::Fullscreen() const {
    // The desktop fullscreen flag contains the plain fullscreen bit, so this one test covers both
    // kinds.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!impl_->window) return;
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("Window: fullscreen switch failed (", SDL_GetError(), ")");
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Window: size ", width, "x", height, " refused");
        return;
    }
    if (impl_->window) SDL_SetWindowSize(impl_->window, width, height);
}

bool Window::VsyncOn() const { return impl_->vsync; }

void Window::Swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

} // namespace eng
