#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class TypeRegistry;
class Text;
class AudioSource;
class AudioClip;
}

// The counter's number: counts from the shown value to a new one in 0.5 s (unscaled), with a
// rate-limited tick for bigger rises.
class CoinTextTween final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Text> coinText;
    eng::Ref<eng::AudioSource> sfxSource;
    std::shared_ptr<const eng::AudioClip> coinTick1, coinTick2;
    float sfxInterval = 0.03f;          // s, unscaled, between two ticks

    float lastSfxTime = 0.f;            // unscaled s of the last tick
    int currentValue = 0;
    bool isFirstUpdate = true;          // no tick until the first count has completed

    void UpdateCoin(int newValue);

    // "1,234": thousands separators, no decimals.
    [[nodiscard]] static std::string Format(int value);

private:
    void OnDestroy() override;
    void Write(int value);
    void TryTick();
    void PlayTick(const std::shared_ptr<const eng::AudioClip>& clip);
    eng::Tween currentTween;

public:
    int ticksPlayed = 0;   // for tests and the dump: one-shots started
};
