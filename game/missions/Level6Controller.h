#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class TypeRegistry;
} // namespace eng
class EndGameCamera;
class EndGameUI;
class MissionUI;
class ProgressNoticeText;

// Level 6, two objectives in a row: the key opens the blue house, whose find moves the banner on to the
// black house; breaking into that one wins.
class Level6Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 6;
    static constexpr const char* kFirstObjective = "Use the key to uncover the mystery of the blue house";
    static constexpr const char* kSecondObjective = "Break into the black house";

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    eng::Ref<eng::Image> TickImage;                 // the first objective's marker
    std::string TickIcon;                           // sprite it gets when that objective is done
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    bool hasWon = false;

    void ShowNotice();
    void EnterBlueHouse();
    void Win();

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
