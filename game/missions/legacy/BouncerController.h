#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class Animator;
class AudioSource;
class TypeRegistry;
} // namespace eng
class PlayerController;

// The bouncer at a door: he pushes the player back until the player brings both garlic and
// mayonnaise; then he eats, bursts 5 s later and leaves a scene loader where he stood.
class BouncerController final : public eng::Component {
public:
    static constexpr float kBurstDelay = 5.f;   // s of game time
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<::PlayerController> PlayerController;   // the level's player
    eng::Ref<eng::Animator> anim;                     // own, fetched on the first frame
    eng::Prefab torso1, torso2, pierna1, pierna2, brazo1, brazo2, hueso1, hueso2, ojo1, ojo2;
    eng::Prefab sangre, explosion;
    eng::Ref<eng::AudioSource> sonidoExplosion, comer;
    eng::Prefab cargadorEscena;                       // what leads on once he is gone

private:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    static eng::Routine Burst(BouncerController* self);
    void Play(const char* state) const;
};
