#pragma once

// The bonus a try-out offer comes with. The roll's order (HP + 50, HP + 100, DMG + 50%, DMG + 100%) is not
// the enumeration's: roll 0 is HP50 and roll 1 HP100.
enum class RandomBonusStatType { HP100 = 0, HP50 = 1, DMG50 = 2, DMG100 = 3 };
