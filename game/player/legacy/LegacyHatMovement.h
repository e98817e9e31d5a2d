#pragma once
#include "game/player/legacy/LegacyMovement.h"

// The hat and chainsaw chapters add the hat throw and the bleed to the shared controller.
class LegacyHatMovement : public LegacyMovement {
public:
    // What the hat chapters' controllers register besides the shared fields.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        b.Field("sombrero", &T::sombrero)
            .Field("projectile", &T::projectile)
            .Field("sangrar", &T::sangrar)
            .Field("lanzarSombrero", &T::lanzarSombrero)
            .Method("LanzarSombrero", &T::LanzarSombrero)
            .Method("DevolverSombrero", &T::DevolverSombrero)
            .Method("Sangrar", &T::Sangrar);
        return b;
    }

    eng::Prefab sombrero;     // the thrown hat
    eng::Prefab projectile;   // the returned hat
    eng::Prefab sangrar;      // blood
    eng::Ref<eng::AudioSource> lanzarSombrero;

    void LanzarSombrero();
    void DevolverSombrero();
    void Sangrar();

private:
    void Throw(const eng::Prefab& hat, eng::vec3 impulse);
};
