#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The trucks that block the road: once the burning cart has blown up they become wrecks, and the
// invisible wall that kept the player out goes with them.
class CamionExplota final : public eng::Component {
public:
    static constexpr float kSoundDelay = 0.1f;   // s of game time
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef camionSinDestruir, otroCamionSinDestruir, paredInvisible;
    eng::Prefab camionDestruido, camionDestruidoAlLado;
    eng::Ref<eng::AudioSource> explosion;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void PlayExplosion();
};
