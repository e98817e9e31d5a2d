/*
 * Plays the base hero's melee animation through a separate animation component, and registers that
 * reference on top of the fields shared through LegacyMovement.
 */
#include "game/player/legacy/Movement.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/legacy/AnimGiroControl.h"

void Movement::PlayMeleeAnimation() {
    if (animGiroControl) animGiroControl->UIA();
    else eng::Log::Warning("Movement on ", gameObject().Path(), ": no animGiroControl, melee animation skipped");
}

void Movement::Register(eng::TypeRegistry& registry) {
    LegacyMovement::Shared(registry.Add<Movement>("Movement")).Field("animGiroControl", &Movement::animGiroControl);
}
