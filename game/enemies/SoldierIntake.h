#pragma once
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/enemies/HitFlash.h"

// The damage intake both newer foot soldiers share (a boss that takes damage the same way can use it):
// health falls by the amount with a hit flash, a blow also makes blood, and a lethal hit schedules the
// death by name with zero delay instead of dying inside the call, so several lethal hits in one frame
// give one death. Soldier offers Health, hitFlash, BloodEffect, DestroyEnemy, DestroyEnemyByHit and the
// static OnEnemyDeathByBombRemoteControl.
template <class Soldier> class SoldierIntake {
public:
    // An explosion: the explosion death.
    static void Explosive(Soldier& s, float damage) {
        if (Lower(s, damage, false)) s.Invoke(&Soldier::DestroyEnemy, 0.f);
    }
    // A blow (melee, bat, projectile, chainsaw, hat): blood and the hit death.
    static void Blow(Soldier& s, float damage) {
        if (Lower(s, damage, true)) s.Invoke(&Soldier::DestroyEnemyByHit, 0.f);
    }
    // The bomb remote: the explosion death, and the remote death event once per body however many
    // blasts land before it dies (the level counts bodies).
    void Remote(Soldier& s, float damage) {
        if (!Lower(s, damage, false)) return;
        if (!remoteDeathRaised && Soldier::OnEnemyDeathByBombRemoteControl.HasListeners())
            Soldier::OnEnemyDeathByBombRemoteControl.Raise();
        remoteDeathRaised = true;
        s.Invoke(&Soldier::DestroyEnemy, 0.f);
    }

private:
    static bool Lower(Soldier& s, float damage, bool blood) {
        s.Health -= damage;
        if (s.hitFlash) s.hitFlash->HitFlashEffect();
        if (blood && s.BloodEffect) s.world().Instantiate(s.BloodEffect, s.transform().Position(), s.transform().Rotation());
        return s.Health <= 0.f;
    }

    bool remoteDeathRaised = false;
};
