#pragma once
#include <string>
#include <vector>

namespace game {

// What a level forces into the loadout (the piece it gives the player to try).
struct LoadoutRules {
    bool tutorial = false;          // the tutorial's fixed three, whatever is stored
    bool locked = false;            // a forced piece, first
    std::string lockedName;
    bool sameLocked = false;        // the forced piece in every slot: nothing stored is read,
    int sameLockedRepeats = 0;      // and the piece's name is added this many times more
};

// The pieces a loadout shows, in slot order: the forced piece, then the stored slots ("EQUIP_SLOT_0"
// to "EQUIP_SLOT_2") until there are three, skipping empty slots, the forced piece and repeats. The
// player, the bus and the skill buttons read it the same way.
[[nodiscard]] std::vector<std::string> StoredLoadout(const LoadoutRules& rules);

} // namespace game
