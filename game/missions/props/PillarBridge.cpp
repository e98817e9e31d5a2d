/*
 * Offers the fall animation a sound event by name, which ends the falling sound and starts the
 * impact.
 */
#include "game/missions/props/PillarBridge.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void PillarBridge::Register(eng::TypeRegistry& registry) {
    registry.Add<PillarBridge>("PillarBridge")
        .Field("CollideSFX", &PillarBridge::CollideSFX)
        .Field("FallSFX", &PillarBridge::FallSFX)
        .Method("PlayCollideSFX", &PillarBridge::PlayCollideSFX);
}

void PillarBridge::PlayCollideSFX() {
    // Stopped first so that the fall sound does not run on under the thud.
    if (FallSFX) FallSFX->Stop();
    if (CollideSFX) CollideSFX->Play();
}
