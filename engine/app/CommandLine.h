#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What the wheelhero command line asks for.
struct CommandLine {
    bool headless = false;
    long frames = -1;              // stop after this many frames; -1: no limit
    double seconds = -1.0;         // stop after this much unscaled time; -1: no limit
    float fixedDt = 1.f / 60.f;    // s per frame when headless
    std::string scene;             // build index or scene name; empty: index 0
    std::string dataDir;
    std::string contentDir;
    std::optional<uint64_t> seed;
    std::string script;            // timed input events
    std::string dump;              // JSON picture of the world at the end
    std::string log;
    std::string screenshot;        // PNG of the last frame (window only)
    bool checkContent = false;
    bool offline = false;          // the connectivity check reports no network
    int maxFps = -1;               // window frames per second; 0: no cap; -1: the game's own rate
    bool help = false;

    static constexpr float kMinFixedDt = 1e-4f;   // s

    // Parses argv; on a bad flag returns nullopt and puts the reason in error. Numbers must be finite
    // and in range, values non-empty.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // A --scene value of digits only is a build index (nullopt when it does not fit an int); isNumber
    // tells it from a scene name.
    [[nodiscard]] static std::optional<int> SceneIndex(const std::string& scene, bool& isNumber);
    static std::string Usage();
};

} // namespace eng
