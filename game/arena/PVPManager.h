#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/arena/PlayerResult.h"
#include "game/missions/RandomBonusStatType.h"

namespace eng {
class Button;
class FreeLookCamera;
class Image;
class Text;
class Transform;
class TypeRegistry;
} // namespace eng
class FakePlayer;
class LoadWheelChairNCharacter;
class MedkitSpawner;
class MobileCameraDrag;
class PlayerController;
class PVPLevel;

// One arena match of the human and three bots, last one standing: picks a variant, shuffles the start
// places, ranks every combatant as it goes out (the first out takes the last place), turns the camera
// into a free spectator when the human is out, plays the winner sequence and opens the result board.
// Surrender ends the match at once with the human last.
class PVPManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static eng::Ref<PVPManager> Instance;

    static constexpr float kFocusSeconds = 1.5f;     // s of game time
    static constexpr float kFocusY = 0.65f;          // vertical orbit value it settles on
    static constexpr float kFocusRadius = 9.54f;     // m, middle orbit
    static constexpr float kBoardDelay = 2.5f;       // s from the decision to the board
    static constexpr float kSpectatorSensitivityY = 0.05f;

    // scene data
    std::vector<eng::ObjectRef> PlayerList;          // the human's avatar and the bots; empty entries are skipped
    std::vector<eng::Ref<PVPLevel>> Levels;          // the arena variants, all inactive in the scene
    eng::Ref<::MedkitSpawner> MedkitSpawner;
    eng::ObjectRef EndGamePanel, pauseMenuUI;
    eng::Ref<eng::FreeLookCamera> FreeLookCamera;
    eng::Ref<eng::Transform> NewTarget;              // the spectator's target, with a disabled SpectatorController
    eng::Ref<::MobileCameraDrag> MobileCameraDrag;
    eng::Ref<eng::Button> SurrenderButton;
    eng::ObjectRef FireWorkFX;
    float FireWorkDelay = 1.f;                       // s
    // the try-out offer at the start: a locked character or wheelchair and a bonus for an advert
    eng::ObjectRef WatchAdToTryPopUp;
    eng::Ref<eng::Button> WatchAdButton, ClosePopUpButton;
    eng::Ref<eng::Image> WatchAdRewardImage;
    eng::Ref<eng::Text> RewardText, StatText;
    ::RandomBonusStatType RandomBonusStatType = ::RandomBonusStatType::HP50;
    static constexpr const char* kCountdownKey = "CountDownToShowPopUp";

    // match state
    eng::Ref<PlayerController> playerController;
    eng::Ref<LoadWheelChairNCharacter> mainPlayerLoadWheelChairNCharacter;
    std::string mainPlayerID;
    std::vector<eng::Ref<FakePlayer>> fakePlayers;
    int totalPlayers = 0;
    int currentRank = 4;
    std::vector<PlayerResult> ranking;
    int mainPlayerRank = 0;
    bool isEnding = false;
    eng::Ref<PVPLevel> currentPVPLevel;
    std::vector<eng::Ref<eng::Transform>> spawnPoints;

    std::vector<PlayerResult>& GetSortedRanking();
    [[nodiscard]] int GetMainPlayerRank() const { return mainPlayerRank; }
    [[nodiscard]] const std::vector<eng::ObjectRef>& GetPlayerList() const { return PlayerList; }
    [[nodiscard]] bool IsRanked(const PlayerInfo& info) const;
    void OnSurrender();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OfferTryOut();
    void CloseOffer();
    void AcceptOffer(const std::string& name, bool isCharacter, int roll);
    void PickLevel();
    void PlaceCombatants();
    void CheckHuman();
    void CheckBots();
    void CheckLastOneStanding();
    void CheckEndWithoutSurvivor();
    void Rank(const PlayerInfo* info, int place);
    void OpenBoard(bool scalePauseOut);
    void EndMatch();
    eng::Routine WinnerFocus(eng::Ref<eng::Transform> survivor);
    eng::Routine FireWorks();
    eng::Routine DelayedEnd(eng::ObjectRef survivor);
};
