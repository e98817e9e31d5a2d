#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

// The running application as the game sees it: quitting, frame rate, links, focus and pause.
// Links are recorded and logged only; nothing is ever launched from here.
class Application {
public:
    [[nodiscard]] static bool IsPlaying();   // a world exists
    static void Quit();                      // the current world stops after this frame

    [[nodiscard]] static int TargetFrameRate();   // frames per second; -1 lets the platform choose
    static void SetTargetFrameRate(int framesPerSecond);

    static void OpenURL(std::string_view url);
    [[nodiscard]] static std::vector<std::string> OpenedUrls();

    // focus and pause: the runner (or a test) reports them; pause hooks go through the world
    [[nodiscard]] static bool IsFocused();
    [[nodiscard]] static bool IsPaused();
    static void SetFocused(bool focused);
    static void SetPaused(World& world, bool paused);

    static void Reset();   // back to the start-up state (tests)
};

} // namespace eng
