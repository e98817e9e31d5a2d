#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class TypeRegistry;
} // namespace eng
class EndGameCamera;
class EndGameUI;
class MissionUI;
class PlayerController;
class ProgressNoticeText;
class SpawnerEnemy;
class UnlockEquipmentPanel;
class spawnerBazooka;

// Level 9, the house under siege: the spawners feed soldiers in until the player has held out for the
// banner's 90 s, which wins the clock. Losing stops both the clock on the banner and the spawners.
class Level9Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 9;
    static constexpr const char* kObjective = "Even in a wheelchair, there's no peace. Survive for 90s in this house";

    // scene data
    std::string RewardName;                         // the equipment won
    float TimeToSurvive = 90.f;                     // s; the banner's sentence says 90
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;
    eng::Ref<::PlayerController> PlayerController;
    std::vector<eng::Ref<SpawnerEnemy>> SpawnerEnemyList;
    std::vector<eng::Ref<spawnerBazooka>> SpawnerBazookaEnemyList;
    eng::Ref<UnlockEquipmentPanel> unlockEquipmentPanel;

    // state
    float survivedTime = 0.f;                       // s of game time
    bool gameStarted = false;                       // the banner is up and counts

    void ShowNotice();
    void StopSpawning();
    void ShowWinPanel();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    [[nodiscard]] bool PlayerLost() const;
    void Win();
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
    bool won = false;
    bool stopped = false;                           // the spawners have been told once
    bool paid = false;                              // the win panel opens once, on the claim after the win
};
