/*
 * Makes the try-out offer when a story level starts and carries out its reward. OnStart spends the
 * countdown, picks a roll and a locked item, fills the panel and wires its buttons. WatchAd
 * requests the rewarded advert with Tried as its callback, and Tried puts the item on and applies
 * the bonus. The roll and item stay in fields because Tried must grant what the panel showed.
 */
#include "game/missions/WatchAdPopUp.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/missions/MissionFlow.h"
#include "game/player/BusMovement.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/PlayerController.h"
#include "game/services/TolvoBridge.h"

void WatchAdPopUp::Register(eng::TypeRegistry& registry) {
    using W = WatchAdPopUp;
    // These numbers are not the rolls: roll 0 is HP50, registered here as 1.
    registry.AddEnum<::RandomBonusStatType>({{"HP100", 0}, {"HP50", 1}, {"DMG50", 2}, {"DMG100", 3}});
    registry.Add<W>("WatchAdPopUp")
        .Field("playerController", &W::playerController)
        .Field("busMovement", &W::busMovement)
        .Field("WatchAdToTryPopUp", &W::WatchAdToTryPopUp)
        .Field("WatchAdButton", &W::WatchAdButton)
        .Field("ClosePopUpButton", &W::ClosePopUpButton)
        .Field("WatchAdRewardImage", &W::WatchAdRewardImage)
        .Field("RewardText", &W::RewardText)
        .Field("StatText", &W::StatText)
        .Field("RandomBonusStatType", &W::RandomBonusStatType);
}

void WatchAdPopUp::OnStart() {
    if (!TryOutOffer::SpendCountdown()) return;
    if (PlayerController* player = playerController.Get()) mainPlayerLoadWheelChairNCharacter = player->GetComponent<LoadWheelChairNCharacter>();
    // The bus is looked up last, so in a level with both, its result replaces the player's.
    if (BusMovement* bus = busMovement.Get()) mainPlayerLoadWheelChairNCharacter = bus->GetComponent<LoadWheelChairNCharacter>();
    const std::vector<TryOutOffer::Item> locked = TryOutOffer::LockedItems();
    if (locked.empty()) return;   // everything owned: the countdown is spent all the same

    roll = eng::Random::Range(0, TryOutOffer::kRolls);
    const TryOutOffer::Bonus bonus = TryOutOffer::BonusOf(roll);
    if (eng::Text* stat = StatText.Get()) stat->text = bonus.label;
    RandomBonusStatType = bonus.type;
    // The early return above matters here: an empty list would have no index to draw.
    offered = locked[size_t(eng::Random::Range(0, int(locked.size())))];

    MissionFlow::ScalePanelIn(WatchAdToTryPopUp);
    if (eng::Image* picture = WatchAdRewardImage.Get()) {
        // The icon is found by the item's own name: a wheelchair called Racer takes
        // TrialWheelChairIcons/Racer.
        picture->sprite = std::string(offered.character ? "TrialCharacterIcons/" : "TrialWheelChairIcons/") + offered.name;
        // Comes after the sprite is set, since the native size is that of the picture shown.
        picture->SetNativeSize();
    }
    if (eng::Text* name = RewardText.Get()) name->text = offered.name;
    if (eng::Button* close = ClosePopUpButton.Get())
        close->onClick.AddListener([panel = WatchAdToTryPopUp] { MissionFlow::ScalePanelOut(panel); });
    // Wired only on this path, so a start without an offer leaves both buttons without these
    // handlers.
    MissionFlow::OnClick(WatchAdButton.Get(), *this, &WatchAdPopUp::WatchAd);
}

void WatchAdPopUp::OnDestroy() {
    if (eng::Button* close = ClosePopUpButton.Get()) close->onClick.RemoveAllListeners();
    if (eng::Button* watch = WatchAdButton.Get()) watch->onClick.RemoveAllListeners();
}

void WatchAdPopUp::WatchAd() {
    game::TolvoBridge* services = game::TolvoBridge::instance.Get();
    if (!services) return;
    services->ShowRewardedWaterfall(game::AdAction::Bound(*this, [this] { Tried(); }), nullptr);
    // Logged at the tap, whether or not Tried is called later.
    services->LogEvent(TryOutOffer::AdvertEventName(offered.name));
}

void WatchAdPopUp::Tried() {
    if (LoadWheelChairNCharacter* avatar = mainPlayerLoadWheelChairNCharacter.Get())
        avatar->ReLoadWheelChairAndSkin(offered.character ? offered.name : "", offered.character ? "" : offered.name);
    TryOutOffer::ApplyStoryBonus(roll, playerController.Get(), busMovement.Get());
    MissionFlow::ScalePanelOut(WatchAdToTryPopUp);
    if (AchievementManager* store = AchievementManager::Instance.Get()) store->AddProgress(AchievementType::WatchAdTimes, 1);
}
