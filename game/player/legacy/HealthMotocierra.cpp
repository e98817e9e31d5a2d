#include "game/player/legacy/HealthMotocierra.h"

void HealthMotocierra::OnUpdate() {
    LegacyHealthText::OnUpdate();
    if (controller && naftaCartel) naftaCartel->text = "Chainsaw fuel: " + LegacyDisplay::Number(controller->nafta);
}
