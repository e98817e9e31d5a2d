#pragma once

// What an achievement counts; every report adds 1. The values are stored nowhere, but designers pick
// them by name in the achievement configuration.
enum class AchievementType {
    UnlockAllWeapon = 0,
    UnlockBaseballBat = 1,
    UnlockPistol = 2,
    UnlockJetpack = 3,
    UnlockBombRemoteControl = 4,
    UnlockClock = 5,
    UnlockBladedHat = 6,
    UnlockBomb = 7,
    UnlockChainsaw = 8,
    UnlockMinigun = 9,
    DefeatAllBoss = 10,
    DefeatBaseballGirl = 11,
    DefeatMafiaHat = 12,
    DefeatChainsawButcher = 13,
    DefeatMadnessWheelchair = 14,
    UnlockAllWheelchair = 15,
    UnlockAllSkin = 16,
    UpgradeMaxLevelAWeapon = 17,
    UpgradeMaxLevelAllWeapons = 18,
    DefeatABossWithoutUsingWeapon = 19,
    DefeatEnemies = 20,
    UsingFartStunEnemies = 21,
    DeathTime = 22,
    CompletedAllLevel = 23,
    WatchAdTimes = 24,
};

inline constexpr int kAchievementTypeCount = 25;
