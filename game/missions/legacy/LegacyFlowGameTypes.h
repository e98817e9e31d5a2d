#pragma once

namespace game {
// The older scene scripts: scene loads, signs, doors, set pieces and teleports.
void RegisterLegacyFlowGameTypes();
}
