/*
 * Animates a displayed whole number toward a new value and writes it to a text with thousands
 * separators. UpdateCoin drops any running tween and starts from currentValue, which each tween
 * step sets to the number just written, so a count that is interrupted goes on from where it
 * stood. The same step asks for a tick sound, which TryTick limits by the unscaled clock.
 */
#include "game/core/CoinTextTween.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

// The magnitude is taken in 64 bits because negating the lowest int would overflow. A comma goes
// in where the digits left are a multiple of three: 1234567 gets one at index 1 (6 left) and one
// at index 4 (3 left), giving 1,234,567.
std::string CoinTextTween::Format(int value) {
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void CoinTextTween::UpdateCoin(int newValue) {
    currentTween.Kill();
    const int start = currentValue;
    // Strictly more than 50: a rise from 100 to 150 stays silent, one to 151 may tick, and a fall
    // never does.
    const bool wantTicks = int64_t(newValue) - int64_t(start) > 50;   // the difference may not fit an int
    // The callbacks reach the component through this Ref and test it on each call, so a step that
    // finds it gone does nothing.
    eng::Ref<CoinTextTween> self = Self<CoinTextTween>();
    currentTween = world()
                       .GetModule<eng::Tweens>()
                       .To([start] { return start; },
                           [self, wantTicks](int v) {
                               CoinTextTween* c = self.Get();
                               if (!c) return;
                               if (wantTicks && !c->isFirstUpdate) c->TryTick();
                               c->currentValue = v;
                               c->Write(v);
                           },
                           newValue, 0.5f)
                       .SetEase(eng::Ease::OutCubic)
                       .SetUnscaled()
                       .SetTarget(eng::TweenTarget(*this))
                       .OnComplete([self, newValue] {
                           CoinTextTween* c = self.Get();
                           if (!c) return;
                           c->currentValue = newValue;
                           c->Write(newValue);
                           c->isFirstUpdate = false;
                       });
}

void CoinTextTween::Write(int value) {
    if (eng::Text* t = coinText.Get()) t->text = Format(value);
}

void CoinTextTween::TryTick() {
    const float now = float(world().time().unscaledTime);
    // With the default 0.03 s, a tick at 2.00 blocks one at 2.02 and lets one at 2.04 through.
    if (now - lastSfxTime < sfxInterval) return;
    lastSfxTime = now;
    PlayTick(eng::Random::Value() > 0.5f ? coinTick1 : coinTick2);
}

void CoinTextTween::OnDestroy() { currentTween.Kill(); }

void CoinTextTween::PlayTick(const std::shared_ptr<const eng::AudioClip>& clip) {
    ++ticksPlayed;
    if (eng::AudioSource* source = sfxSource.Get()) source->PlayOneShot(clip);
}

void CoinTextTween::Register(eng::TypeRegistry& registry) {
    registry.Add<CoinTextTween>("CoinTextTween")
        .Field("coinText", &CoinTextTween::coinText)
        .Field("sfxSource", &CoinTextTween::sfxSource)
        .Field("coinTick1", &CoinTextTween::coinTick1)
        .Field("coinTick2", &CoinTextTween::coinTick2)
        .Field("sfxInterval", &CoinTextTween::sfxInterval)
        .Field("currentValue", &CoinTextTween::currentValue)
        .Method("UpdateCoin", &CoinTextTween::UpdateCoin);
}
