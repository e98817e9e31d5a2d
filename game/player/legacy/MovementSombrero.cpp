/*
 * Plays the hat hero's melee animation through a separate component, and registers fields in
 * layers: those of LegacyMovement first, then those of LegacyHatMovement, then its own reference.
 */
#include "game/player/legacy/MovementSombrero.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/legacy/AnimGiroControl.h"

void MovementSombrero::PlayMeleeAnimation() {
    if (animGiroControl) animGiroControl->UIA();
    else eng::Log::Warning("MovementSombrero on ", gameObject().Path(), ": no animGiroControl, melee animation skipped");
}

void MovementSombrero::Register(eng::TypeRegistry& registry) {
    LegacyHatMovement::Shared(LegacyMovement::Shared(registry.Add<MovementSombrero>("MovementSombrero")))
        .Field("animGiroControl", &MovementSombrero::animGiroControl);
}
