/*
 * Decides whether a touch hits the overlay: the screen point is turned into overlay-local, then
 * normalised coordinates, and only a distance beyond the radius counts as a hit.
 */
#include "game/missions/SpotlightRaycast.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

void SpotlightRaycast::Register(eng::TypeRegistry& registry) {
    registry.Add<SpotlightRaycast>("SpotlightRaycast")
        .Field("overlayRect", &SpotlightRaycast::overlayRect)
        .Field("holeCenterUV", &SpotlightRaycast::holeCenterUV)
        .Field("radius", &SpotlightRaycast::radius);
}

bool SpotlightRaycast::IsRaycastLocationValid(eng::vec2 screenPoint) const {
    const eng::RectTransform* overlay = overlayRect.Get();
    eng::vec2 local{0.f};
    if (!overlay || !overlay->ScreenPointToLocalPoint(screenPoint, local)) return true;   // nothing to see through
    const eng::vec2 size = overlay->Size();
    if (size.x <= 0.f || size.y <= 0.f) return true;
    // Adding a half maps -size/2..size/2 to 0..1: on an 800 wide overlay local.x = 200 gives 0.75,
    // so a hole centred at 0.5 leaves u = 0.25.
    const float u = local.x / size.x + 0.5f - holeCenterUV.x;
    const float v = local.y / size.y + 0.5f - holeCenterUV.y;
    return std::sqrt(u * u + v * v) > radius;
}
