#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/BuildIndex.h"

namespace eng {
class Button;
class Text;
class TypeRegistry;
} // namespace eng

// The win panel: opened by the level's mission controller, it tells the enemies the player has won,
// shows the reward (500 on a replay) with its doubling advert, and leads on with Next or Home.
class WinPanelUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Event<> OnPlayerWinning;

    static constexpr int kLastLevelBuildIndex = build_index::kLastLevel;
    static constexpr int kTutorialBuildIndex = build_index::kTutorial;
    static constexpr int kFirstLevelBuildIndex = build_index::kFirstLevel;
    static constexpr float kReplayRewardWidth = 290.f;   // canvas units, with the coin icon
    static constexpr float kReplayRewardTextX = 38.2f;

    // scene data
    eng::Ref<eng::Button> NextLevelButton, HomeButton, WatchAdButton;
    eng::Ref<eng::Text> RewardText;
    eng::ObjectRef Heading, Reward, TokenIcon;
    std::vector<eng::ObjectRef> MissionTextArray, MissionCheckMarkArray;

    // state
    int RewardTokenNumber = 0;
    int currentLevel = 0;                               // the profile's level when the panel opened

    void NextLevel();
    void Home();
    void ShowCoinText();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    eng::Subscription shopClosed;
    bool leaving = false;                               // a scene change is on its way
};
