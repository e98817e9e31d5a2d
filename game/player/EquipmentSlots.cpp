#include "game/player/EquipmentSlots.h"

#include <algorithm>

#include "engine/io/Preferences.h"

namespace game {

void AppendStoredSlots(std::vector<std::string>& list, bool locked, const std::string& lockedName) {
    auto& prefs = eng::Preferences::Shared();
    for (int slot = 0; slot < 3 && list.size() < 3; ++slot) {
        std::string name = prefs.GetString("EQUIP_SLOT_" + std::to_string(slot));
        if (name.empty() || (locked && name == lockedName)) continue;
        if (std::find(list.begin(), list.end(), name) != list.end()) continue;
        list.push_back(std::move(name));
    }
}

} // namespace game
