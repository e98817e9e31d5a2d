#include "game/player/WheelChairTrail.h"

#include "engine/core/Transform.h"
#include "game/player/rueda1Controlador.h"

void WheelChairTrail::OnStart() {
    if (!rueda1Controlador::IsRacingScene(world())) return;
    auto p = transform().LocalPosition();
    p.z = RacingPosZ;
    transform().SetLocalPosition(p);
}
