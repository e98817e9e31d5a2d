/*
 * Fills in what BossLevelEnd leaves to each boss level: the level's number and objective, and the
 * equipment unlock with the four achievements passed along with it.
 */
#include "game/missions/Level16Controller.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"

void Level16Controller::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<Level16Controller>("Level16Controller");
    // AddCommon works on the same builder, so what it adds belongs to this type's registration.
    AddCommon(b);
}

BossLevelEnd::Level Level16Controller::ThisLevel() const { return {kLevel, kObjective}; }

void Level16Controller::UnlockReward() {
    using T = AchievementType;
    MissionFlow::UnlockEquipment(RewardName, {T::UnlockAllWeapon, T::UnlockChainsaw, T::DefeatChainsawButcher, T::DefeatAllBoss});
}
