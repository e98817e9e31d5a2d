/*
 * Keeps the process-wide frame rate target, focus, pause flag and link list in one AppState behind
 * a mutex. Each accessor holds the lock for its own read or write and returns a copy. IsPlaying
 * and Quit bypass that state and ask World::Current instead.
 */
#include "engine/platform/Application.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
struct AppState {
    std::mutex mutex;
    int targetFrameRate = -1;
    bool focused = true;
    bool paused = false;
    std::vector<std::string> urls;
};
AppState& State() {
    // Constructed on the first call, so it exists even for a caller that runs during static
    // initialisation.
    static AppState s;
    return s;
}
} // namespace

bool Application::IsPlaying() { return World::Current() != nullptr; }

void Application::Quit() {
    if (World* w = World::Current()) w->RequestQuit();
}

int Application::TargetFrameRate() {
    std::lock_guard lock(State().mutex);
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Accepts -1 and positive rates; 0 or -2 leaves the old target in place.
    if (framesPerSecond == 0 || framesPerSecond < -1) {
        Log::Warning("Application: target frame rate ", framesPerSecond, " refused");
        return;
    }
    std::lock_guard lock(State().mutex);
    State().targetFrameRate = framesPerSecond;
}

void Application::OpenURL(std::string_view url) {
    if (url.empty()) {
        Log::Warning("Application: empty link not opened");
        return;
    }
    {
        std::lock_guard lock(State().mutex);
        State().urls.emplace_back(url);
    }
    Log::Info("Application: open link ", url);
}

std::vector<std::string> Application::OpenedUrls() {
    std::lock_guard lock(State().mutex);
    return State().urls;
}

bool Application::IsFocused() {
    std::lock_guard lock(State().mutex);
    return State().focused;
}

bool Application::IsPaused() {
    std::lock_guard lock(State().mutex);
    return State().paused;
}

void Application::SetFocused(bool focused) {
    std::lock_guard lock(State().mutex);
    State().focused = focused;
}

void Application::SetPaused(World& world, bool paused) {
    {
        std::lock_guard lock(State().mutex);
        State().paused = paused;
    }
    // Sent after the lock is released: std::mutex is not recursive, so a pause hook that asks
    // IsPaused would deadlock if it were still held.
    world.SendApplicationPause(paused);
}

void Application::Reset() {
    std::lock_guard lock(State().mutex);
    State().targetFrameRate = -1;
    State().focused = true;
    State().paused = false;
    State().urls.clear();
}

} // namespace eng
