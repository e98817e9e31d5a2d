#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class AudioClip;
class AudioSource;
class TypeRegistry;
} // namespace eng

// Groans now and then: one of three idle clips, at random, every MinLoopTime to MinLoopTime + 2 s.
class ZombieSFX final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kSpread = 2.f;   // s on top of MinLoopTime

    // scene data
    eng::Ref<eng::AudioSource> SFX;
    std::shared_ptr<const eng::AudioClip> idleSFX, idle2SFX, idle3SFX;
    float MinLoopTime = 2.f;                // s

    std::vector<std::shared_ptr<const eng::AudioClip>> idleClips;   // the three, from the first frame

private:
    void OnStart() override;
    eng::Routine Groan();
};
