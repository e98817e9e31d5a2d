/*
 * Runs an emitter whose particles are spawned, moved and expired on the CPU. Play starts a cycle
 * with a burst, Simulate ages particles and then emits by rate, and both add particles through
 * Emit, which enforces the cap. playing_ outlasts emitting_ in a non-looping system until its last
 * particle is gone.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/fx/Effects.h"

namespace eng {

template <class F> void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) return f(*this);
    for (auto& ps : gameObject().GetComponentsInChildren<ParticleSystem>()) f(*ps);
}

void ParticleSystem::OnCreate() { world().GetModule<Effects>(); }

void ParticleSystem::OnEnable() {
    // Starts this system alone, so a child's own playOnAwake decides for the child.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::Play() { Play(true); }
void ParticleSystem::Stop() { Stop(true, false); }
void ParticleSystem::Clear() { Clear(true); }

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Leaves only this lambda call, so other systems in the tree still start. A system waiting
        // for its last particles also counts as playing and is not restarted.
        if (p.playing_) return;   // already playing: goes on
        p.playing_ = p.emitting_ = true;
        p.time_ = 0.f;
        p.pending_ = 0.f;
        // Xorshift would stay at 0 forever, hence the + 1: seed 0 gives state 1. Later plays
        // continue the sequence rather than restart it.
        if (p.rng_ == 0) p.rng_ = uint32_t(p.seed) * 2654435761u + 1u;
        p.Emit(p.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = p.emitting_ = false;
        p.time_ = 0.f;
        p.pending_ = 0.f;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (rng_ == 0) rng_ = uint32_t(seed) * 2654435761u + 1u;
    // Particles over the cap are dropped, not owed: with 990 alive, a cap of 1000 and a count of
    // 25, 10 spawn.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and each system repeats exactly for its seed
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ & 0xffffff) / float(0xffffff);
}

void ParticleSystem::Spawn() {
    // Spread is the angle off local +z: 0 gives (0, 0, 1). The order of the two random draws is
    // part of what a seed reproduces.
    float spread = glm::radians(std::clamp(coneAngle, 0.f, 180.f)) * NextRandom();
    float around = 2.f * math::kPi * NextRandom();
    vec3 local(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread));
    Particle p;
    p.position = transform().Position();
    p.velocity = transform().Rotation() * local * startSpeed;
    p.lifetime = std::max(0.f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written this way round so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.f)) return;
    vec3 gravity(0.f, -9.81f * gravityModifier, 0.f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expiry comes before emission, which frees room under the cap and leaves new particles at age
    // 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // The lower bound keeps a looping system with duration 0 from taking zero-length steps
        // without end.
        float cycle = std::max(duration, 1e-3f);
        float left = dt;
        while (left > 0.f && emitting_) {
            // Splits a frame at cycle ends: with duration 5, time_ 4.9 and dt 0.3, it emits for
            // 0.1 s, fires the next burst, then emits for 0.2 s.
            float step = std::min(left, cycle - time_);
            pending_ += std::max(0.f, rateOverTime) * step;
            // The fraction carries over: at 10 per second and 0.016 s frames, the seventh frame
            // reaches 1.12, emits one and keeps 0.12.
            int n = int(pending_);
            pending_ -= float(n);
            Emit(n);
            time_ += step;
            left -= step;
            if (time_ >= cycle) {
                if (loop) {
                    time_ = 0.f;
                    Emit(burstCount);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        time_ = 0.f;
    }
}

} // namespace eng
