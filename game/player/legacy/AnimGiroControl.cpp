/*
 * Plays two animations on input, each behind its own countdown, and ties them together through
 * girando, which blocks the chainsaw swing during a spin. Spin serves both the mouse and UIA, so
 * either one raises that flag.
 */
#include "game/player/legacy/AnimGiroControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/PauseMenu.h"

namespace {
constexpr int kRightMouse = 1;
constexpr float kSpinWindow = 0.5f;   // s
} // namespace

void AnimGiroControl::OnStart() {
    if (!anim) anim = GetComponent<eng::Animator>();
    // Overwrites whatever was set on the fields, and makes the first spin and the first swing wait
    // 2 s as well.
    time = timer = time2 = timer2 = 2.f;
}

void AnimGiroControl::OnUpdate() {
    const float dt = world().time().deltaTime;
    auto& input = world().GetModule<eng::Input>();
    timer -= dt;
    // A click during the cooldown is dropped, not queued: both conditions must hold in the same
    // frame.
    if (timer < 0.f && input.GetMouseButtonDown(kRightMouse) && !PauseMenu::gameIsPaused) {
        Spin();
        timer = time;
    }
    timer2 -= dt;
    if (timer2 < 0.f && input.GetKeyDown("F") && !PauseMenu::gameIsPaused && girarActivable && !girando) {
        Play("MotocierraHector");
        timer2 = time2;
    }
}

void AnimGiroControl::UIA() { Spin(); }

void AnimGiroControl::Spin() {
    Play("spin3");
    // The object is passed as a parameter because a coroutine keeps copies of its parameters; a
    // capture would live in the temporary lambda, which is gone before the wait ends.
    StartRoutine([](AnimGiroControl* self) -> eng::Routine {
        self->girando = true;
        co_await eng::Seconds{kSpinWindow};
        self->girando = false;
    }(this));
}

void AnimGiroControl::Play(const char* state) {
    if (anim) anim->Play(state);
}

void AnimGiroControl::Register(eng::TypeRegistry& registry) {
    registry.Add<AnimGiroControl>("AnimGiroControl")
        .Field("time", &AnimGiroControl::time)
        .Field("timer", &AnimGiroControl::timer)
        .Field("time2", &AnimGiroControl::time2)
        .Field("timer2", &AnimGiroControl::timer2)
        .Field("girarActivable", &AnimGiroControl::girarActivable)
        .Field("girando", &AnimGiroControl::girando)
        .Field("anim", &AnimGiroControl::anim)
        .Method("UIA", &AnimGiroControl::UIA);
}
