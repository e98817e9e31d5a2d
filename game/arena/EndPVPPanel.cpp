/*
 * Shows the arena's results and pays out for them when the board opens. OnStart slides the parts
 * in, fills the rows from PVPManager's ranking, draws the coin reward for the human's place, adds
 * it to the wallet and then wires the buttons. The reward has to be drawn before the counter and
 * the wallet use it. Both ways out load the same menu scene and differ in one stored preference.
 */
#include "game/arena/EndPVPPanel.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/PVPManager.h"
#include "game/core/CoinController.h"
#include "game/core/TweenController.h"
#include "game/missions/EndPanel.h"

namespace {
constexpr float kMoveSeconds = 0.5f;   // unscaled
constexpr float kTitleDrop = 300.f;
constexpr float kRowSlide = 1000.f;
constexpr float kRowStep = 0.2f;
constexpr float kBoardDelay = 0.3f;

struct RewardRange {
    int low, high;
};
// Index 0 is first place, so rank 2 draws from 300 to 500.
constexpr RewardRange kRewards[] = {{500, 1000}, {300, 500}, {100, 200}, {50, 100}};
} // namespace

void EndPVPPanel::Register(eng::TypeRegistry& registry) {
    using E = EndPVPPanel;
    registry.Add<E>("EndPVPPanel")
        .Field("PlayerName", &E::PlayerName)
        .Field("PlayerAvatar", &E::PlayerAvatar)
        .Field("RankElement", &E::RankElement)
        .Field("ResultText", &E::ResultText)
        .Field("RewardBoard", &E::RewardBoard)
        .Field("RewardText", &E::RewardText)
        .Field("ReplayButton", &E::ReplayButton)
        .Field("HomeButton", &E::HomeButton)
        .Field("WatchAdX2Reward", &E::WatchAdX2Reward)
        .Field("coinReward", &E::coinReward)
        .Method("Replay", &E::Replay)
        .Method("Home", &E::Home);
}

int EndPVPPanel::RewardFor(int rank) {
    if (rank < 1 || rank > int(std::size(kRewards))) return 0;
    const RewardRange& range = kRewards[size_t(rank - 1)];
    // The integer Range leaves out its upper bound, so the +1 makes a full 500 possible for second
    // place.
    return eng::Random::Range(range.low, range.high + 1);
}

void EndPVPPanel::OnStart() {
    if (CoinController* wallet = CoinController::Instance.Get()) wallet->ShowCoinText();
    if (TweenController* tweens = TweenController::Instance.Get()) {
        tweens->MoveInFromTop(ResultText, kTitleDrop, kMoveSeconds, 0.f);
        // Each row starts 0.2 seconds after the one before: 0, 0.2, 0.4 and so on.
        for (size_t i = 0; i < RankElement.size(); ++i) tweens->MoveInFromLeft(RankElement[i], kRowSlide, kMoveSeconds, kRowStep * float(i));
        tweens->MoveInFromRight(RewardBoard, kRowSlide, kMoveSeconds, kBoardDelay);
    }
    FillRows();
    const PVPManager* manager = PVPManager::Instance.Get();
    // Without a manager the rank is 0, which RewardFor turns into no coins.
    coinReward = RewardFor(manager ? manager->GetMainPlayerRank() : 0);
    EndPanel::CountTo(RewardText.Get(), coinReward);
    if (coinReward > 0)
        if (CoinController* wallet = CoinController::Instance.Get()) wallet->AddCoin(coinReward);

    // The listeners hold a reference and test it on each click, rather than capturing this.
    eng::Ref<EndPVPPanel> self = Self<EndPVPPanel>();
    if (eng::Button* replay = ReplayButton.Get()) replay->onClick.AddListener([self] {
        if (self) self->Replay();
    });
    if (eng::Button* home = HomeButton.Get()) home->onClick.AddListener([self] {
        if (self) self->Home();
    });
    EndPanel::WireDoubling(*this, WatchAdX2Reward.Get(), RewardText, [self] { return self ? self->coinReward : 0; });
}

void EndPVPPanel::OnDestroy() {
    for (auto* button : {ReplayButton.Get(), HomeButton.Get(), WatchAdX2Reward.Get()})
        if (button) button->onClick.RemoveAllListeners();
}

void EndPVPPanel::FillRows() {
    PVPManager* manager = PVPManager::Instance.Get();
    // Gives rows something lasting to refer to when there is no manager.
    static const std::vector<PlayerResult> kNone;
    const std::vector<PlayerResult>& rows = manager ? manager->GetSortedRanking() : kNone;
    for (size_t k = 0; k < PlayerName.size() || k < PlayerAvatar.size(); ++k) {
        // Slots beyond the last result get an empty name, while their avatar is left as it was.
        const PlayerResult* row = k < rows.size() ? &rows[k] : nullptr;
        if (k < PlayerName.size() && PlayerName[k]) PlayerName[k]->text = row ? row->playerInfo.PlayerName : "";
        if (row && k < PlayerAvatar.size() && PlayerAvatar[k]) PlayerAvatar[k]->sprite = "CharacterIcons/" + row->playerInfo.CharacterName;
    }
}

void EndPVPPanel::Replay() {
    // Written before the scene changes, so the menu can find it when it loads.
    eng::Preferences::Shared().SetInt(kPlayAgainKey, 1);
    world().LoadScene("Menu");
}

void EndPVPPanel::Home() { world().LoadScene("Menu"); }
