#pragma once
#include <string>
#include <vector>

namespace game {

// Appends the stored loadout ("EQUIP_SLOT_0".."EQUIP_SLOT_2") to list until it holds three pieces,
// skipping empty slots, the forced piece and pieces already in the list. The player and the bus share it.
void AppendStoredSlots(std::vector<std::string>& list, bool locked, const std::string& lockedName);

} // namespace game
