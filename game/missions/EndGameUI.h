#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Button;
class Text;
class TypeRegistry;
} // namespace eng
class BusMovement;
class PlayerController;
class ProgressNoticeText;

// The level's lose watch: every frame it looks for the dead player (or bus) and then runs the loss once,
// opening the lose panel with its consolation coins. The win stops it too: a level ends only once.
class EndGameUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Event<> OnPlayerDeath;

    // scene data
    eng::Ref<::PlayerController> PlayerController;
    eng::Ref<BusMovement> PlayerControllerBus;
    eng::ObjectRef EndGamePanel;
    eng::Ref<eng::Button> ReplayButton, HomeButton, WatchAdButton;
    eng::Ref<eng::Text> RewardText;
    eng::ObjectRef Heading, Reward;
    std::vector<eng::ObjectRef> MissionTextArray, MissionCheckMarkArray;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;

    // state
    int RewardTokenNumber = 0;                  // the consolation, parsed from RewardText
    bool IsGameEnded = false;                   // won or lost: the death check stops

    void Lose();
    void SetEndGame(bool isGameEnded) { IsGameEnded = isGameEnded; }
    void ReplayLevel();
    void Home();
    void ShowCoinText();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    eng::Subscription shopClosed;
    bool leaving = false;                       // a scene change is on its way: further presses do nothing
};
