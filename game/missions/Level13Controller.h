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
class ProgressNoticeText;
class UnlockEquipmentPanel;

// Level 13, the bomb pieces: one piece lies in each wave area once its soldiers are down, and the area's
// portal moves the player on to the next one. All the pieces win the bomb, which is the whole reward
// of a first win; a replay pays 500.
class Level13Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 13;
    static constexpr const char* kObjective = "The most powerful weapon, collect all 3 of its pieces";

    // scene data
    std::string RewardName;                         // the equipment won
    int TargetNumber = 5;
    std::vector<eng::ObjectRef> Waves;              // the wave areas, wave 1 first
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;
    eng::Ref<::UnlockEquipmentPanel> UnlockEquipmentPanel;

    // state
    int collectedNumber = 0;
    int CurrentWave = 1;
    bool endGame = false;

    void ShowNotice();
    void CollectedBomb();
    // Shows the area of that wave (numbered from 1) and hides every other one.
    void ChangWave(int wave);
    void ShowWinPanel();

private:
    void OnCreate() override;
    void OnDestroy() override;
    [[nodiscard]] std::string Banner() const;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
    bool hasWon = false;                            // the win started (the target, not after a loss)
    bool paid = false;                              // the win panel opens once, on the claim after the win
};
