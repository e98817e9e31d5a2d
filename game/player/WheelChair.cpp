/*
 * Switches the wheelchair's trail effects as one group and publishes the mount points and
 * renderers by name. TurnAllTrails keeps object visibility and effect playback in step, so a
 * hidden trail is also a stopped one.
 */
#include "game/player/WheelChair.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"

void WheelChair::TurnAllTrails(bool active) {
    for (auto& trail : WheelChairTrails) {
        // Empty slots in the template's list are tolerated.
        if (!trail) continue;
        if (active) {
            // The object is activated before its effect is played, so Play does not run on an
            // inactive object; the other branch mirrors this and stops the effect before hiding
            // it.
            trail->gameObject().SetActive(true);
            trail->Play();
        } else {
            trail->Stop();
            trail->gameObject().SetActive(false);
        }
    }
}

void WheelChair::Register(eng::TypeRegistry& registry) {
    registry.Add<WheelChair>("WheelChair")
        .Field("CharacterSpawnPos", &WheelChair::CharacterSpawnPos)
        .Field("WheelChairMeshRenderers", &WheelChair::WheelChairMeshRenderers)
        .Field("BaseballBatPos", &WheelChair::BaseballBatPos)
        .Field("PistolPos", &WheelChair::PistolPos)
        .Field("JetpackPos", &WheelChair::JetpackPos)
        .Field("BombPos", &WheelChair::BombPos)
        .Field("MinigunPos", &WheelChair::MinigunPos)
        .Field("ChainsawPos", &WheelChair::ChainsawPos)
        .Field("BombRemoteControlPos", &WheelChair::BombRemoteControlPos)
        .Field("WheelChairTrails", &WheelChair::WheelChairTrails)
        .Method("TurnAllTrails", &WheelChair::TurnAllTrails);
}
