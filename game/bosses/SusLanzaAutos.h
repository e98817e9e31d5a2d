#pragma once
#include "engine/core/Prefab.h"
#include "game/bosses/SusForm.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// Bob's car-throwing form: stands where the form switch puts it, turns to the player and, 4 s after any
// frame with him in its attack range, throws a car at him unless a pause is running. It cannot be hurt.
class SusLanzaAutos final : public SusForm {
public:
    static constexpr float kThrowDelay = 4.f;      // s after a frame with the player in range
    static constexpr float kThrowImpulse = 43.f;   // along the thrower's forward
    static constexpr float kThrowLift = 1.f;       // along its up
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Prefab Auto;
    eng::Ref<eng::AudioSource> lanzaAutoSon;

    bool lanzado = false;                          // read by the scale holder

    void AttackPlayer();                           // one throw attempt
    // hooks for a level that wants the thrower quiet or awake
    void Apagar();
    void Prender();

private:
    void OnCreate() override;
    void OnUpdate() override;
};
