#include "game/missions/legacy/AjoController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/missions/legacy/LegacySceneFlow.h"
#include "game/player/PlayerController.h"

void AjoController::Register(eng::TypeRegistry& registry) {
    registry.Add<AjoController>("AjoController").Field("agarrar", &AjoController::agarrar);
}

void AjoController::OnTriggerEnter(eng::Collider& other) {
    if (!LegacySceneFlow::IsPlayer(other) || gameObject().IsBeingDestroyed()) return;
    auto player = other.gameObject().GetComponentInParent<PlayerController>();
    if (!player) {
        // An older chapter hero is tagged "Player" too, but has no pocket for it: the garlic stays.
        if (!warned) eng::Log::Warning("AjoController on ", gameObject().Path(), ": ", other.gameObject().Path(), " is no PlayerController");
        warned = true;
        return;
    }
    LegacySceneFlow::Play(agarrar);
    player->HavingGalic = true;
    world().Destroy(Object());
}
