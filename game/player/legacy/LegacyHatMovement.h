#pragma once
#include "game/player/legacy/LegacyMovement.h"

// The hat and chainsaw chapters add the hat throw and the bleed to the shared controller.
class LegacyHatMovement : public LegacyMovement {
public:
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
