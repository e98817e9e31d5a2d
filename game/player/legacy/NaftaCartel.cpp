/*
 * Finds the chainsaw hero on `obj` once at start, then rewrites the fuel text from its `nafta`
 * every frame.
 */
#include "game/player/legacy/NaftaCartel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/legacy/LegacyDisplay.h"
#include "game/player/legacy/MovementMotocierra.h"

void NaftaCartel::OnStart() {
    if (auto* hero = obj.Get()) controller = hero->GetComponent<MovementMotocierra>();
    if (!controller) eng::Log::Warning("NaftaCartel on ", gameObject().Path(), ": obj carries no MovementMotocierra");
}

void NaftaCartel::OnUpdate() {
    // The text keeps its last content when either the hero or the label is missing.
    if (controller && motocartel) motocartel->text = "nafta: " + LegacyDisplay::Number(controller->nafta);
}

void NaftaCartel::Register(eng::TypeRegistry& registry) {
    registry.Add<NaftaCartel>("NaftaCartel")
        .Field("obj", &NaftaCartel::obj)
        .Field("motocartel", &NaftaCartel::motocartel);
}
