#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng

// The winner's pose on an avatar: its animation runs again and, a moment later, swings the last attack.
class EndPvpAnim final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kPoseDelay = 1.3f;   // s of game time

    eng::Ref<eng::Animator> animator;           // scene data: the avatar's state machine

    void PlayEndPvpAnim();
    void PlayAttackAnim();
};
