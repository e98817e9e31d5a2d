#pragma once
#include "game/enemies/legacy/LegacyGrunt.h"
#include "game/player/legacy/LegacyHero.h"

class LegacyMovement;

// An older grunt whose kick takes 10 straight off the health of one older chapter hero.
class LegacyKickGrunt : public LegacyGrunt {
public:
    // What a kicking soldier registers besides the shared fields.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        LegacyGrunt::Shared(b).Field("obj", &T::obj).Field("someSound", &T::someSound);
        return b;
    }

    eng::ObjectRef obj;                        // the hero's object
    eng::Ref<eng::AudioSource> someSound;      // kick sound
    eng::Ref<LegacyMovement> movement;         // fetched from obj when created

    void TakeDamageByHit(int damage) { LoseHealthByHit(float(damage)); }
    void TakeDamageByHat(int damage) { LoseHealthByHit(float(damage)); }
    void StunByPedo() { changeTime(); }

protected:
    void OnCreate() override;
    void Strike() override;
    [[nodiscard]] float StunEndSpeed() const override { return 8.f; }
    // The chapter controller this soldier hurts.
    [[nodiscard]] virtual LegacyHero Hero() const = 0;
    [[nodiscard]] virtual const char* KickState() const { return "patearAnimacion"; }
};
