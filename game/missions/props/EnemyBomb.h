#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class Collider;
struct Collision;
class ImpulseSource;
class Material;
class Renderer;
class TypeRegistry;
} // namespace eng

// A bomb lying on the ground of level 7: once set off it blinks and beeps for a few seconds, then hurts
// every player within 14 m and shakes the camera. It stays where it is, ready to be set off again.
class EnemyBomb final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kBlastRadius = 14.f;   // m

    // scene data
    int ExplosionDamage = 25;
    eng::Prefab explosionEffect;
    eng::Ref<eng::Renderer> bombMeshRenderer;
    std::shared_ptr<eng::Material> defaultMat, explodeMat;
    int BlinkTimeBeforeExplode = 3;               // s
    float BlinkInterval = 0.2f;                   // s
    eng::Ref<eng::AudioSource> BipSFX, ExplodeSFX;

    // state
    bool isBlinking = false;
    bool isExploded = false;                      // set off: not available to the batches
    eng::Ref<eng::ImpulseSource> impulseSource;   // own, from the first frame

    void BlinkBeforeExplode();

private:
    void OnStart() override;
    // The player's body never collides (it is a character controller): a trigger around the bomb meets him.
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;
    eng::Routine Blink();
    void Explode();
};
