#include "game/player/WheelChair.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

void WheelChair::TurnAllTrails(bool active) {
    for (auto& trail : WheelChairTrails) {
        if (!trail) continue;
        if (active) {
            trail->gameObject().SetActive(true);
            trail->Play();
        } else {
            trail->Stop();
            trail->gameObject().SetActive(false);
        }
    }
}
