/*
 * Keeps the arena's portals reachable through one shared Instance, which OnCreate sets, and picks
 * a way out for a caller at a given position by scanning the usable portals for the shortest
 * straight-line distance.
 */
#include "game/arena/PortalManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/arena/teleporter.h"

eng::Ref<PortalManager> PortalManager::Instance;

void PortalManager::Register(eng::TypeRegistry& registry) {
    registry.Add<PortalManager>("PortalManager").Field("portals", &PortalManager::portals);
}

void PortalManager::OnCreate() { Instance = Self<PortalManager>(); }

eng::Ref<teleporter> PortalManager::GetBestPortal(eng::vec3 position) const {
    eng::Ref<teleporter> best;
    float bestDistance = 0.f;
    for (auto& portal : portals) {
        // A portal of the variant not in play is no way out.
        if (!portal || !portal->gameObject().ActiveInHierarchy()) continue;
        const float d = glm::length(portal->transform().Position() - position);
        // bestDistance starts at 0, so the first usable portal is taken through !best, not by its
        // distance.
        if (!best || d < bestDistance) {
            best = portal;
            bestDistance = d;
        }
    }
    return best;
}
