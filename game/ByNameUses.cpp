/*
 * Gathers the by-name uses declared in the damage target lists and turns those the registry cannot
 * satisfy into readable lines. Rows with an empty type name have no by-name receiver and are
 * skipped.
 */
#include "game/ByNameUses.h"

#include "game/player/DamageTargets.h"

namespace game {

std::vector<eng::NamedUse> ByNameUses() {
    std::vector<eng::NamedUse> uses;
    for (std::span<const DamageTarget> list : damage_targets::All)
        for (const DamageTarget& row : list)
            if (!row.byName.type.empty()) uses.push_back(row.byName);
    return uses;
}

std::vector<std::string> MissingByNameOperations(std::span<const eng::NamedUse> uses) {
    std::vector<std::string> missing;
    for (const eng::NamedUse& use : uses)
        if (std::string line = eng::ByName::Missing(use); !line.empty()) missing.push_back(std::move(line));
    return missing;
}

} // namespace game
