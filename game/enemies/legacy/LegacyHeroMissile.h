#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/legacy/LegacyHero.h"

namespace eng {
class AudioSource;
}
class LegacyMovement;

// An enemy missile that takes 50 straight off an older chapter hero's health when it hits him.
class LegacyHeroMissile : public eng::Component {
public:
    // The fields every such missile registers.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        b.Field("obj2", &T::obj2).Field("explosionEffect", &T::explosionEffect).Field("explosion", &T::explosion);
        return b;
    }

    eng::ObjectRef obj2;                      // the hero's object
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> explosion;
    eng::Ref<LegacyMovement> movement;        // fetched from obj2 on start

protected:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    // The chapter controller the missile hurts.
    [[nodiscard]] virtual LegacyHero Hero() const = 0;
    [[nodiscard]] virtual bool HatStopsIt() const { return true; }

private:
    void Explode();
};
