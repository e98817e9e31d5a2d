#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The rolling loop of a wheelchair: fades in while the avatar drives (always in the racing levels),
// silent in the main menu and left alone on a boss's wheelchair.
class WheelChairSFX final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    bool IsRacingLevel = false;   // computed at the first frame
    bool IsInMainmenu = false;    // computed at the first frame
    bool IsBoss = false;
    eng::Ref<eng::AudioSource> WheelChairLoopSFX;
    float fadeSpeed = 4.f;        // fraction of the gap per s
    float targetVolume = 0.f;     // 0..1

private:
    void OnStart() override;
    void OnUpdate() override;
};
