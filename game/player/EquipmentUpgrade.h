#pragma once
#include <optional>
#include <string_view>

// The upgrade multiplier of a piece of equipment: the stored "LEVEL_" + name, where level 10 counts as
// 11. Empty when the key does not exist (it appears only with the first upgrade bought in the menu).
class EquipmentUpgrade {
public:
    static constexpr int kMaxLevel = 10;
    [[nodiscard]] static std::optional<int> Multiplier(std::string_view equipmentName);
};
