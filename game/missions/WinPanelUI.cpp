/*
 * Runs the win panel from opening to exit. Opening it copies the profile's level, sets up the
 * reward box for a replay or counts a first win towards an achievement, then raises
 * OnPlayerWinning, stops player input and plays the entrance. The start hooks up the buttons and
 * prepares the reward. NextLevel and Home are the two ways out and share the leaving flag, so once
 * one scene change has been accepted, further presses of either do nothing.
 */
#include "game/missions/WinPanelUI.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/EndPanel.h"
#include "game/missions/MissionFlow.h"
#include "game/services/TolvoBridge.h"

eng::Event<> WinPanelUI::OnPlayerWinning;

void WinPanelUI::Register(eng::TypeRegistry& registry) {
    using W = WinPanelUI;
    registry.Add<W>("WinPanelUI")
        .Field("NextLevelButton", &W::NextLevelButton)
        .Field("HomeButton", &W::HomeButton)
        .Field("WatchAdButton", &W::WatchAdButton)
        .Field("RewardText", &W::RewardText)
        .Field("RewardTokenNumber", &W::RewardTokenNumber)
        .Field("Heading", &W::Heading)
        .Field("Reward", &W::Reward)
        .Field("TokenIcon", &W::TokenIcon)
        .Field("MissionTextArray", &W::MissionTextArray)
        .Field("MissionCheckMarkArray", &W::MissionCheckMarkArray)
        .Field("currentLevel", &W::currentLevel)
        .Method("NextLevel", &W::NextLevel)
        .Method("Home", &W::Home)
        .Method("ShowCoinText", &W::ShowCoinText);
}

void WinPanelUI::OnCreate() {
    // Held from creation to destruction, so the callback can also arrive while the panel is
    // hidden; ShowCoinText checks for that. The lambda captures this, which is why OnDestroy
    // resets the subscription.
    shopClosed = CoinController::OnHideShopPanel.Subscribe([this] { ShowCoinText(); });
}

void WinPanelUI::OnDestroy() {
    shopClosed.Reset();
    for (eng::Button* b : {NextLevelButton.Get(), HomeButton.Get(), WatchAdButton.Get()})
        if (b) b->onClick.RemoveAllListeners();
}

// Runs at every opening, before the controller that opened the panel pays and writes this win's keys.
void WinPanelUI::OnEnable() {
    currentLevel = GameController::Instance ? GameController::Instance->GetCurrentLevelIndex() : 0;
    // Read before this win is recorded, so a level beaten for the first time is not taken for a
    // replay. Only the replay branch resizes the box, moves the text and shows the coin icon; a
    // first win keeps the scene's layout.
    if (MissionFlow::IsDone(currentLevel)) {
        if (eng::GameObject* box = Reward.Get())
            if (eng::RectTransform* rect = eng::RectTransform::Of(*box))
                rect->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, kReplayRewardWidth);
        if (eng::Text* text = RewardText.Get()) {
            if (eng::RectTransform* rect = eng::RectTransform::Of(text->gameObject()))
                rect->SetAnchoredPositionX(kReplayRewardTextX);
            text->text = std::to_string(MissionFlow::kReplayReward);
        }
        if (eng::GameObject* icon = TokenIcon.Get()) icon->SetActive(true);
    } else if (AchievementManager* store = AchievementManager::Instance.Get()) {
        // Replays never reach this branch, so winning a finished level again adds no progress.
        store->AddProgress(AchievementType::CompletedAllLevel, 1);
    }
    if (OnPlayerWinning.HasListeners()) OnPlayerWinning.Raise();
    MissionFlow::StopPlayerInput(world());
    EndPanel::PlayEntrance({Heading, &MissionTextArray, &MissionCheckMarkArray, Reward, WatchAdButton.Get(),
                            {HomeButton.Get(), NextLevelButton.Get()}});
}

void WinPanelUI::OnStart() {
    MissionFlow::OnClick(NextLevelButton.Get(), *this, &WinPanelUI::NextLevel);
    MissionFlow::OnClick(HomeButton.Get(), *this, &WinPanelUI::Home);
    RewardTokenNumber = EndPanel::PrepareReward(*this, RewardText, WatchAdButton.Get(), &WinPanelUI::RewardTokenNumber);
}

// Picks the next scene by the build index of the running one. The last level and the final boss's
// second phase reload and leave the profile's level alone; the other two branches raise it by one,
// but only after the load was accepted. With currentLevel 4 on an ordinary level, the profile goes
// from 4 to 5 and the event is "Play_level_5".
void WinPanelUI::NextLevel() {
    ChangeSceneManager* changer = ChangeSceneManager::Instance.Get();
    if (leaving || !changer) return;
    GameController* profile = GameController::Instance.Get();
    const int buildIndex = world().ActiveSceneBuildIndex();
    int playing = 0;   // the level the next scene plays, for its analytics event
    if (buildIndex == kLastLevelBuildIndex || buildIndex == build_index::kFinalBossPhase2) {
        if (!changer->ReloadScene()) return;
        playing = MissionFlow::kLastLevel;
    } else if (buildIndex == kTutorialBuildIndex) {
        if (!changer->LoadScene(kFirstLevelBuildIndex)) return;
        if (profile) profile->SetCurrentLevelIndex(profile->GetCurrentLevelIndex() + 1);
        playing = 1;
    } else {
        // A level whose next scene is not in the build list: the panel stays, nothing counts on.
        if (!changer->LoadNextScene()) return;
        if (profile) profile->SetCurrentLevelIndex(profile->GetCurrentLevelIndex() + 1);
        playing = currentLevel + 1;
    }
    // Set only here, past the failed-load returns, so a refused load leaves both buttons usable.
    leaving = true;
    if (game::TolvoBridge* services = game::TolvoBridge::instance.Get()) services->LogEvent("Play_level_" + std::to_string(playing));
}

void WinPanelUI::Home() {
    if (!leaving && world().LoadScene("Menu")) leaving = true;
}

void WinPanelUI::ShowCoinText() {
    if (!gameObject().ActiveInHierarchy()) return;
    if (CoinController* wallet = CoinController::Instance.Get()) wallet->ShowCoinText();
}
