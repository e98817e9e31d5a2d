#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Renderer;
class TypeRegistry;
} // namespace eng
class PlayerController;

// The bladed-hat thrower on the avatar: throws the hat, hides the worn one while it is out, and keeps
// the throw's own cooldown.
class PlayerShoot : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    bool disparado = false;                   // the hat is out
    eng::Ref<PlayerController> mainPlayer;
    eng::ObjectRef fakePlayer;                // a bot owner
    float ThrowHatCD = 10.f;                  // s
    float throwHatTimer = -1.f;
    eng::Ref<eng::Renderer> HatVisual;
    eng::Ref<eng::AudioSource> BladedHatAS;

    void ThrowHat();
    void ThrowHatFakePlayer();
    [[nodiscard]] float GetThrowHatTimer() const { return throwHatTimer; }

protected:
    void OnUpdate() override;

private:
    void Thrown();
    eng::Routine HatOut();
};
