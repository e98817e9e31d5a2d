/*
 * Switches HUD graphics on and off and formats floats for HUD texts. Hiding disables the graphic
 * but leaves its object active.
 */
#include "game/player/legacy/LegacyDisplay.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

std::string LegacyDisplay::Number(float value) {
    char buffer[32];
    // Seven significant digits, without trailing zeros.
    std::snprintf(buffer, sizeof buffer, "%.7g", double(value));
    return buffer;
}

void LegacyDisplay::Show(const eng::Ref<eng::Graphic>& graphic, bool shown) {
    auto* g = graphic.Get();
    if (!g) return;
    g->SetEnabled(shown);
    if (shown && !g->gameObject().ActiveSelf()) g->gameObject().SetActive(true);
}
