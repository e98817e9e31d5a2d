#pragma once
#include "game/enemies/legacy/LegacyGrunt.h"

// An older grunt that fires its projectile template at the player; the template decides whom it hurts.
class LegacyBazookaGrunt : public LegacyGrunt {
public:
    // What a bazooka soldier registers besides the shared fields.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        LegacyGrunt::Shared(b).Field("projectile", &T::projectile).Field("disparo", &T::disparo);
        return b;
    }

    eng::Prefab projectile;
    eng::Ref<eng::AudioSource> disparo;   // shot sound

    LegacyBazookaGrunt() { health = 100.f; }

    void TakeDamageByHit(int damage) { LoseHealthByHit(float(damage)); }
    void TakeDamageByHat(int damage) { LoseHealthByHit(float(damage)); }
    void StunByPedo() { changeTime(); }
    // A hit death is the explosion death.
    void DestroyEnemyByHit() override { DestroyEnemy(); }

protected:
    void Strike() override;
    void Animate() override;
    [[nodiscard]] float StunEndSpeed() const override { return 7.f; }
};
