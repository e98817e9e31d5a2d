#pragma once
#include "engine/core/Component.h"
#include "game/missions/RandomBonusStatType.h"
#include "game/missions/TryOutOffer.h"

namespace eng {
class Button;
class Image;
class Text;
class TypeRegistry;
} // namespace eng
class BusMovement;
class LoadWheelChairNCharacter;
class PlayerController;

// The offer at a level's start, every few starts: watch an advert to play this level with a locked skin
// or wheelchair and a bonus. Nothing is unlocked: the next level has the stored choice again.
class WatchAdPopUp final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<PlayerController> playerController;
    eng::Ref<BusMovement> busMovement;
    eng::ObjectRef WatchAdToTryPopUp;
    eng::Ref<eng::Button> WatchAdButton, ClosePopUpButton;
    eng::Ref<eng::Image> WatchAdRewardImage;
    eng::Ref<eng::Text> RewardText, StatText;

    // state
    eng::Ref<LoadWheelChairNCharacter> mainPlayerLoadWheelChairNCharacter;
    ::RandomBonusStatType RandomBonusStatType = ::RandomBonusStatType::HP100;

private:
    void OnStart() override;
    void OnDestroy() override;
    void WatchAd();
    void Tried();

    TryOutOffer::Item offered;
    int roll = 0;
};
