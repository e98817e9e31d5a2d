#pragma once
// The world's clocks. Game time is scaled by timeScale; unscaled time follows the real (or manual) clock.
namespace eng {

struct Time {
    float deltaTime = 0.f;          // s, scaled, clamped by maximumDeltaTime
    float unscaledDeltaTime = 0.f;  // s
    double time = 0.0;              // s of game time since the world started
    double unscaledTime = 0.0;      // s of real time since the world started
    float timeScale = 1.f;          // 0 freezes game time, game-time waits and physics steps
    float fixedDeltaTime = 0.02f;   // s of game time per physics step
    double fixedTime = 0.0;         // game time of the last physics step
    float maximumDeltaTime = 1.f / 3.f; // s, the longest game-time frame (and physics catch-up)
    long frameCount = 0;
    long fixedStepCount = 0;
    bool inFixedStep = false;       // true while physics-step hooks run; deltaTime reads as fixedDeltaTime then

    // Sets the time scale and the physics step together, as slow motion needs.
    void SetTimeScale(float scale, float fixedStep) {
        timeScale = scale < 0.f ? 0.f : scale;
        fixedDeltaTime = fixedStep > 1e-5f ? fixedStep : 1e-5f;
    }
};

} // namespace eng
