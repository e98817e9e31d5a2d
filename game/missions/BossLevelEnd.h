#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

class EndGameCamera;
class EndGameUI;
class MissionUI;
class ProgressNoticeText;
class UnlockEquipmentPanel;

// The end of a level won by beating its boss, which hands over the boss's weapon: the banner slides in
// with the objective met, the end camera turns, and 2.5 s later the unlock panel opens; its claim opens
// the win panel, which pays. A win with no weapon in the loadout counts every time.
class BossLevelEnd : public eng::Component {
public:
    // scene data
    std::string RewardName;                         // the weapon won
    int CoinReward = 0;                             // 500 on a replay
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;
    eng::Ref<::UnlockEquipmentPanel> UnlockEquipmentPanel;

    // state
    bool hasWon = false;

    void Win();
    void ShowWinPanel();

protected:
    struct Level {
        int number;
        const char* banner;                         // the sentence of the met objective
    };
    template <class T> static void AddCommon(eng::TypeBuilder<T>& b) {
        b.Field("RewardName", &T::RewardName)
            .Field("CoinReward", &T::CoinReward)
            .Field("MissionCheckMark", &T::MissionCheckMark)
            .Field("WinPanel", &T::WinPanel)
            .Field("EndGameUI", &T::EndGameUI)
            .Field("ProgressNoticeText", &T::ProgressNoticeText)
            .Field("MissionUI", &T::MissionUI)
            .Field("EndGameCamera", &T::EndGameCamera)
            .Field("UnlockEquipmentPanel", &T::UnlockEquipmentPanel)
            .Field("hasWon", &T::hasWon)
            .Method("Win", &T::Win)
            .Method("ShowWinPanel", &T::ShowWinPanel);
    }
    [[nodiscard]] virtual Level ThisLevel() const = 0;
    virtual void OnWinning() {}                     // the level's own first step of the end
    // "Unlocked " + RewardName and the level's achievements, the first time only.
    virtual void UnlockReward() = 0;

    void OnCreate() override;
    void OnDestroy() override;

private:
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
    bool paid = false;                              // the win panel opens once, on the claim after the win
};
