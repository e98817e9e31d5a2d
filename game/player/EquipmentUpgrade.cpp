#include "game/player/EquipmentUpgrade.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

std::optional<int> EquipmentUpgrade::Multiplier(std::string_view equipmentName) {
    const std::string key = "LEVEL_" + std::string(equipmentName);
    auto& prefs = eng::Preferences::Shared();
    if (!prefs.HasKey(key)) return std::nullopt;
    int level = prefs.GetInt(key, 0);
    // The store is outside input: a level the menu can never write is read as the nearest it can.
    if (level < 0 || level > kMaxLevel) {
        eng::Log::Warning("Upgrade level ", level, " under \"", key, "\" is out of range");
        level = level < 0 ? 0 : kMaxLevel;
    }
    return level == kMaxLevel ? kMaxLevel + 1 : level;
}
