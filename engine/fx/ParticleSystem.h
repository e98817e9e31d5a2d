#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct Particle {
    vec3 position{0.f};   // world space
    vec3 velocity{0.f};   // m/s
    float age = 0.f;      // s
    float lifetime = 1.f; // s
    float size = 1.f;     // m
    Color color;
};

// Emits particles from its object into the world along its forward axis, inside a cone. Play, Stop and
// Clear act on the systems of the child objects too (as an effect is usually built of several).
// A cycle lasts `duration`; a looping system starts the next one, a non-looping one stops emitting and
// stops playing once its last particle is gone. Deactivating the object stops and clears it.
class ParticleSystem final : public Component {
public:
    // scene data
    float duration = 5.f;          // s per cycle
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10.f;     // particles/s
    int burstCount = 0;            // particles at the start of every cycle
    float startLifetime = 1.f;     // s
    float startSpeed = 5.f;        // m/s
    float startSize = 1.f;         // m
    Color startColor;
    float gravityModifier = 0.f;   // times 9.81 m/s^2 down
    float coneAngle = 25.f;        // degrees off the forward axis
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    int seed = 1;                  // the same seed gives the same particles

    void Play();
    void Play(bool withChildren);
    void Stop();                   // stops emitting; live particles run out
    void Stop(bool withChildren, bool clear);
    void Clear();                  // removes the live particles
    void Clear(bool withChildren);
    void Emit(int count);

    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] bool IsEmitting() const { return emitting_; }
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] float Time() const { return time_; }   // s into the current cycle
    [[nodiscard]] int ParticleCount() const { return int(particles_.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }

    void Simulate(float dt);   // the effects phase calls it

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCreate() override;
    template <class F> void ForTree(bool withChildren, F&& f);
    void Spawn();
    float NextRandom();   // 0..1

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.f;
    float pending_ = 0.f;   // fractional particles owed by the rate
    uint32_t rng_ = 0;
    std::vector<Particle> particles_;
};

} // namespace eng
