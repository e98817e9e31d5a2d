/*
 * Fills in the steps that BossLevelEnd leaves to each boss level: the level's number and
 * objective, the equipment it unlocks, and what has to stop at the win.
 */
#include "game/missions/Level11Controller.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/enemies/SpawnerEnemy.h"

void Level11Controller::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<Level11Controller>("Level11Controller");
    // Registers the entries shared by the boss levels on the same builder, so only this level's
    // own field is added below.
    AddCommon(b);
    b.Field("SpawnerEnemyArray", &Level11Controller::SpawnerEnemyArray);
}

BossLevelEnd::Level Level11Controller::ThisLevel() const { return {kLevel, kObjective}; }

void Level11Controller::UnlockReward() {
    using T = AchievementType;
    MissionFlow::UnlockEquipment(RewardName, {T::UnlockAllWeapon, T::UnlockBladedHat, T::DefeatMafiaHat, T::DefeatAllBoss});
}

void Level11Controller::OnWinning() {
    // Slots that are unset or whose spawner is already gone are skipped.
    for (const auto& spawner : SpawnerEnemyArray)
        if (SpawnerEnemy* s = spawner.Get()) s->StopSpawning();
}
