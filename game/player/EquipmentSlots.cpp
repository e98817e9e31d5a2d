/*
 * Builds the list of equipment names from the level's forced piece and the stored slots, with the
 * tutorial's fixed list taking precedence over both.
 */
#include "game/player/EquipmentSlots.h"

#include <algorithm>

#include "engine/io/Preferences.h"

namespace game {

std::vector<std::string> StoredLoadout(const LoadoutRules& rules) {
    if (rules.tutorial) return {"Minigun", "Bomb", "Jetpack"};
    std::vector<std::string> list;
    if (rules.locked) list.push_back(rules.lockedName);
    if (rules.sameLocked) {
        // With `locked` also set, two repeats give the name three times; without it, twice. A
        // negative count adds nothing.
        list.insert(list.end(), size_t(std::max(rules.sameLockedRepeats, 0)), rules.lockedName);
        return list;
    }
    auto& prefs = eng::Preferences::Shared();
    for (int slot = 0; slot < 3 && list.size() < 3; ++slot) {
        std::string name = prefs.GetString("EQUIP_SLOT_" + std::to_string(slot));
        if (name.empty() || (rules.locked && name == rules.lockedName)) continue;
        if (std::find(list.begin(), list.end(), name) != list.end()) continue;
        list.push_back(std::move(name));
    }
    return list;
}

} // namespace game
