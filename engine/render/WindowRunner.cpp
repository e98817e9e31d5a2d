#include "engine/render/WindowRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FramePacer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlAudioBackend.h"
#include "engine/render/SdlKeys.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiModule.h"

namespace eng {

namespace {

constexpr int kMousePointer = -1;     // the UI's and the joysticks' id for the mouse
constexpr int kMouseAsFinger = 0;     // the touch a left-button drag stands in for on a desktop

int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Turns SDL events into input and UI events, in screen pixels with the origin at the bottom-left.
class EventPump {
public:
    EventPump(World& world, Window& window, const WindowRunSettings& settings)
        : world_(world), window_(window), settings_(settings) {}

    // false once the window was closed
    bool Pump() {
        Input& input = world_.GetModule<Input>();
        UiModule& ui = world_.GetModule<UiModule>();
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false, input);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true, input);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: Key(e.key, input, ui); break;
            case SDL_TEXTINPUT:
                if (ui.Focused()) ui.TypeText(e.text.text);
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;   // the touch itself comes as a finger
                vec2 p = FromWindow(float(e.motion.x), float(e.motion.y));
                input.QueueMousePosition(p);
                if (e.motion.state & SDL_BUTTON_LMASK) input.QueueTouch(kMouseAsFinger, TouchPhase::Moved, p);
                ui.PointerMove(kMousePointer, p);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int button = MouseButtonIndex(e.button.button);
                if (button < 0) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                vec2 p = FromWindow(float(e.button.x), float(e.button.y));
                input.QueueMousePosition(p);
                input.QueueMouseButton(button, down);
                // The UI has one mouse pointer: the left button presses it, as a finger would.
                if (button == 0) {
                    input.QueueTouch(kMouseAsFinger, down ? TouchPhase::Began : TouchPhase::Ended, p);
                    if (down) ui.PointerDown(kMousePointer, p, 0);
                    else ui.PointerUp(kMousePointer, p);
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                float y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
                if (y != 0.f) input.QueueScroll(y);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: Finger(e.tfinger, input, ui); break;
            default: break;
            }
        }
        return open;
    }

private:
    vec2 FromWindow(float x, float y) const {
        glm::ivec2 win = window_.WindowSize(), px = window_.DrawableSize();
        float sx = win.x > 0 ? float(px.x) / float(win.x) : 1.f;
        float sy = win.y > 0 ? float(px.y) / float(win.y) : 1.f;
        return {x * sx, float(px.y) - y * sy};
    }

    void Key(const SDL_KeyboardEvent& k, Input& input, UiModule& ui) {
        bool down = k.type == SDL_KEYDOWN;
        if (down && k.keysym.sym == SDLK_F11 && !k.repeat) window_.SetFullscreen(!window_.Fullscreen());
        if (down && ui.Focused()) {   // editing keys repeat while held
            if (k.keysym.sym == SDLK_BACKSPACE) ui.Backspace();
            else if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) ui.Submit();
        }
        if (k.repeat) return;
        std::string name = SdlKeys::Name(int(k.keysym.sym));
        if (name.empty()) return;
        input.QueueKey(name, down);
        if (down) held_.insert(name);
        else held_.erase(name);
    }

    void Finger(const SDL_TouchFingerEvent& f, Input& input, UiModule& ui) {
        glm::ivec2 px = window_.DrawableSize();
        vec2 p(f.x * float(px.x), (1.f - f.y) * float(px.y));
        auto it = fingers_.find(int64_t(f.fingerId));
        if (f.type == SDL_FINGERDOWN) {
            if (it == fingers_.end()) it = fingers_.emplace(int64_t(f.fingerId), nextFinger_++).first;
            input.QueueTouch(it->second, TouchPhase::Began, p);
            ui.PointerDown(it->second, p, 0);
            return;
        }
        if (it == fingers_.end()) return;   // a finger that went down before the window had focus
        if (f.type == SDL_FINGERMOTION) {
            input.QueueTouch(it->second, TouchPhase::Moved, p);
            ui.PointerMove(it->second, p);
            return;
        }
        input.QueueTouch(it->second, TouchPhase::Ended, p);
        ui.PointerUp(it->second, p);
        fingers_.erase(it);
    }

    void Focus(bool focused, Input& input) {
        if (focused == focused_) return;
        focused_ = focused;
        // Keys released while another window had the keyboard never reach us.
        if (!focused)
            for (auto& name : held_) input.QueueKey(name, false);
        if (!focused) held_.clear();
        if (settings_.focusChanged) settings_.focusChanged(world_, focused);
        else world_.SendApplicationPause(!focused);
    }

    World& world_;
    Window& window_;
    const WindowRunSettings& settings_;
    bool focused_ = true;
    std::set<std::string> held_;
    std::map<int64_t, int> fingers_;   // SDL finger ids -> small ids, the mouse's 0 kept apart
    int nextFinger_ = 1;
};

bool Done(const World& world, const WindowRunSettings& s) {
    if (world.QuitRequested() || (s.stopRequested && s.stopRequested())) return true;
    if (s.frames >= 0 && world.time().frameCount >= s.frames) return true;
    return s.seconds >= 0 && world.time().unscaledTime + 1e-9 >= s.seconds;
}

} // namespace

int WindowRunner::Run(World& world, const WindowRunSettings& settings) {
    int code = RunWindow(world, settings);
    SDL_Quit();   // the window and the sound device are gone; this lets go of what SDL itself holds
    return code;
}

int WindowRunner::RunWindow(World& world, const WindowRunSettings& settings) {
    Window window;
    if (!window.Open(settings.window)) return 1;
    WorldRenderer renderer;
    if (!renderer.Init()) return 1;
    EventPump events(world, window, settings);
    auto sound = std::make_unique<SdlAudioBackend>();
    if (sound->Open()) world.GetModule<Audio>().SetBackend(std::move(sound));
    UiModule& ui = world.GetModule<UiModule>();

    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    auto now = [&] { return double(SDL_GetPerformanceCounter()) / double(ticksPerSecond); };
    auto framePeriod = [&] {
        if (settings.maxFps >= 0) return settings.maxFps > 0 ? 1.0 / settings.maxFps : 0.0;
        int asked = settings.applicationFrameRate ? settings.applicationFrameRate() : -1;
        int fps = asked > 0 ? asked : settings.targetFrameRate;
        return fps > 0 ? 1.0 / fps : 0.0;
    };
    double previous = now() - framePeriod();
    FramePacer pacer(now());
    bool screenshotTaken = false;
    glm::ivec2 shownScreen(Screen::Width(), Screen::Height());
    int code = 0;
    auto takeScreenshot = [&](glm::ivec2 size) {
        if (!Screenshot::WritePng(settings.screenshot, size.x, size.y, renderer.ReadPixels(size.x, size.y))) code = 1;
        screenshotTaken = true;
    };

    while (!Done(world, settings)) {
        if (!events.Pump()) break;
        // The game picks a resolution through Screen; the window follows it (the size shows once the
        // window system has applied it).
        glm::ivec2 asked(Screen::Width(), Screen::Height());
        if (asked != shownScreen && !window.Fullscreen()) window.SetSize(asked.x, asked.y);
        glm::ivec2 size = window.DrawableSize();
        if (size.x > 0 && size.y > 0) {
            Screen::SetSize(size.x, size.y);
            ui.SetScreenSize(vec2(size));
            shownScreen = size;
        }
        double start = now();
        world.Step(float(start - previous));
        previous = start;
        renderer.Render(world, size.x, size.y);
        if (!settings.screenshot.empty() && Done(world, settings)) takeScreenshot(size);
        window.Swap();

        // Pace to the target rate whether or not vsync holds us. The thread sleeps to the deadline (a
        // few tens of microseconds late at worst) instead of spinning on the clock.
        if (double wait = pacer.SleepAfterFrame(framePeriod(), now()); wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (!settings.screenshot.empty() && !screenshotTaken) {
        glm::ivec2 size = window.DrawableSize();
        renderer.Render(world, size.x, size.y);
        takeScreenshot(size);
    }
    // The device goes with the window; whatever plays during the quit hooks is silent.
    if (Audio* audio = world.FindModule<Audio>()) audio->SetBackend(nullptr);
    return code;
}

} // namespace eng
