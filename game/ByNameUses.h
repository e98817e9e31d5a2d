#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/ByName.h"

namespace game {

// Every name the game's code calls, reads or sets by name, with the parameters (or the value type) it
// expects: the damage lists' rows whose receivers are named before their classes exist.
[[nodiscard]] std::vector<eng::NamedUse> ByNameUses();

// What the registry lacks for those uses, one line each ("HatBoss has no method ThrowHat()"); a use
// whose type is not registered is left out.
[[nodiscard]] std::vector<std::string> MissingByNameOperations(std::span<const eng::NamedUse> uses);

} // namespace game
