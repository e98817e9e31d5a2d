#pragma once

// Which stat a menu entry shows and upgrades.
enum class EquipmentType { Damage = 0, Time = 1 };
