/*
 * Looks up the hero once at start, then each frame writes its money to the text and raises a flag
 * on the hero at 100 or more.
 */
#include "game/player/legacy/PlataController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/legacy/LegacyDisplay.h"
#include "game/player/legacy/Movement.h"

void PlataController::OnStart() {
    if (auto* hero = obj.Get()) controller = hero->GetComponent<Movement>();
    if (!controller) eng::Log::Warning("PlataController on ", gameObject().Path(), ": obj carries no Movement");
}

void PlataController::OnUpdate() {
    auto* hero = controller.Get();
    if (!hero) return;
    if (plataCartel) plataCartel->text = "Money: $" + LegacyDisplay::Number(hero->plata);
    // Only set here, not cleared: a drop from 100 to 40 leaves it true.
    if (hero->plata >= 100.f) hero->cienPesos = true;
}

void PlataController::Register(eng::TypeRegistry& registry) {
    registry.Add<PlataController>("PlataController")
        .Field("obj", &PlataController::obj)
        .Field("plataCartel", &PlataController::plataCartel);
}
