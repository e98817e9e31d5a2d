#include "game/player/legacy/Movement.h"

#include "engine/core/Log.h"
#include "game/player/legacy/AnimGiroControl.h"

void Movement::PlayMeleeAnimation() {
    if (animGiroControl) animGiroControl->UIA();
    else eng::Log::Warning("Movement on ", gameObject().Path(), ": no animGiroControl, melee animation skipped");
}
