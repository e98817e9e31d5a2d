#include "game/player/legacy/MovementSombrero.h"

#include "engine/core/Log.h"
#include "game/player/legacy/AnimGiroControl.h"

void MovementSombrero::PlayMeleeAnimation() {
    if (animGiroControl) animGiroControl->UIA();
    else eng::Log::Warning("MovementSombrero on ", gameObject().Path(), ": no animGiroControl, melee animation skipped");
}
