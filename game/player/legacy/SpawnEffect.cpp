/*
 * Loops a particle burst together with a material fade. OnStart finds the components and begins
 * the first burst; OnUpdate then runs one timer over the effect and its pause, and Evaluate turns
 * that time into the cutoff value. Either component may be missing, and the other half still runs.
 */
#include "game/player/legacy/SpawnEffect.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"

namespace {
constexpr const char* kCutoff = "_cutoff";
} // namespace

void SpawnEffect::OnStart() {
    body = GetComponent<eng::Renderer>();
    effect = GetComponentInChildren<eng::ParticleSystem>();
    if (effect) {
        effect->duration = spawnEffectTime;
        effect->Play();
    }
}

void SpawnEffect::OnUpdate() {
    // With 2 s of effect and 1 s of pause, the timer restarts once it reaches 3.
    if (timer < spawnEffectTime + pause) {
        timer += world().time().deltaTime;
    } else {
        if (effect) effect->Play();
        timer = 0.f;
    }
    // Clamping holds t at 1 through the pause, so the cutoff rests on the curve's end. A zero
    // effect time also gives 1 and avoids the division.
    const float t = spawnEffectTime > 0.f ? std::clamp(timer / spawnEffectTime, 0.f, 1.f) : 1.f;
    if (body)
        if (auto material = body->GetMaterial()) material->SetFloat(kCutoff, Evaluate(t));
}

float SpawnEffect::Evaluate(float t) const {
    if (fadeIn.empty()) return 0.f;
    if (t <= fadeIn.front().x) return fadeIn.front().y;
    // Keys must be sorted by time, since the first key at or past t ends the segment. Between (0,
    // 1) and (1, 0), t = 0.25 gives 0.75.
    for (size_t i = 1; i < fadeIn.size(); ++i)
        if (t <= fadeIn[i].x) {
            const eng::vec2 a = fadeIn[i - 1], b = fadeIn[i];
            return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
        }
    return fadeIn.back().y;
}

void SpawnEffect::Register(eng::TypeRegistry& registry) {
    registry.Add<SpawnEffect>("SpawnEffect")
        .Field("spawnEffectTime", &SpawnEffect::spawnEffectTime)
        .Field("pause", &SpawnEffect::pause)
        .Field("fadeIn", &SpawnEffect::fadeIn);
}
