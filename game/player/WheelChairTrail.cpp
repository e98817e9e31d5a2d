/*
 * Moves the trail once at start, and only in a racing scene; elsewhere it keeps its template
 * position.
 */
#include "game/player/WheelChairTrail.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/rueda1Controlador.h"

void WheelChairTrail::OnStart() {
    if (!rueda1Controlador::IsRacingScene(world())) return;
    auto p = transform().LocalPosition();
    // Only the local depth is replaced, so x and y stay as authored.
    p.z = RacingPosZ;
    transform().SetLocalPosition(p);
}

void WheelChairTrail::Register(eng::TypeRegistry& registry) {
    registry.Add<WheelChairTrail>("WheelChairTrail").Field("RacingPosZ", &WheelChairTrail::RacingPosZ);
}
