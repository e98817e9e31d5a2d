#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng
class FakePlayer;
class PlayerController;

// On the avatar model: plays the attack states for the skills and relays the model's animation
// events to its owner, the player or a bot.
class ControllerSpinMotoAnimacion : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Animator> an;
    eng::Ref<::PlayerController> PlayerController;
    eng::ObjectRef FakePlayer;                // a bot owner

    void AnimationAttack1();
    void AnimationAttack2();
    void AnimationAttack3();
    void AnimacionMoto();
    // animation events
    void DisableAttack();
    void EnableAttack();
    void DealingDamage();
    void StopTrails();
    void StartTrails();

private:
    [[nodiscard]] ::FakePlayer* Bot() const;   // the bot owner, or nullptr
    void PlayState(const char* state);
    void SetAttacking(bool on);
    void Trails(bool on);
};
