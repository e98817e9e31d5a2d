#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng

// On the hero's model of the older chapters: right mouse spins, F plays the chainsaw swing.
class AnimGiroControl final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float time = 2.f, timer = 2.f;     // s, spin cooldown and countdown
    float time2 = 2.f, timer2 = 2.f;   // s, chainsaw swing cooldown and countdown
    bool girarActivable = false;
    bool girando = false;               // up for 0.5 s after each spin
    eng::Ref<eng::Animator> anim;       // the model's state machine; taken from the object when unset

    // the melee button of the controllers: spins without touching the countdowns
    void UIA();

private:
    void OnStart() override;
    void OnUpdate() override;
    void Spin();
    void Play(const char* state);
};
