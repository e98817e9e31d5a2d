#pragma once
#include <string>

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

// Level 5, the shooting range: three soldiers down, by any means, and the level is won. Only the banner
// counts; there is no counter on the screen.
class Level5Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 5;
    static constexpr const char* kObjective = "Practice shooting with enemies. Take down 3 targets";

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    int TargetNumber = 3;
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<ProgressNoticeText> progressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    int killedNumber = 0;
    bool endGame = false;

    void ShowNotice();
    void UpdateKilledNumber();

private:
    void OnCreate() override;
    void OnDestroy() override;
    [[nodiscard]] std::string Banner() const;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
