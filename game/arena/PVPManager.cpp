/*
 * Runs an arena match from set-up to result board. Creation counts the combatants, switches on a
 * random variant and places everyone; the start may stop time for a try-out offer. Each frame then
 * checks the human, the bots, a last survivor and the case of no survivor, in that order. The
 * checks share currentRank, the next place to hand out, and ranking, the rows already given. A
 * single survivor starts timed routines for camera, fireworks and board, while surrender and a
 * match without survivor open the board directly. All these ways finish in EndMatch, which
 * disables the component.
 */
#include "game/arena/PVPManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/FreeLookCamera.h"
#include <cctype>

#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arena/FakePlayer.h"
#include "game/arena/MedkitSpawner.h"
#include "game/arena/PVPLevel.h"
#include "game/arena/PlayerInfo.h"
#include "game/arena/SpectatorController.h"
#include "game/core/AchievementManager.h"
#include "game/core/TweenController.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndPvpAnim.h"
#include "game/missions/MobileCameraDrag.h"
#include "game/missions/props/MedikitController.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/PlayerController.h"
#include "game/services/TolvoBridge.h"

eng::Ref<PVPManager> PVPManager::Instance;

namespace {
constexpr const char* kEndEvent = "Play_end_game_ad";
constexpr const char* kHumanLayer = "Team1";
constexpr float kPanelSeconds = 0.3f;
} // namespace

void PVPManager::Register(eng::TypeRegistry& registry) {
    using M = PVPManager;
    registry.AddEnum<::RandomBonusStatType>({{"HP100", 0}, {"HP50", 1}, {"DMG50", 2}, {"DMG100", 3}});
    registry.Add<M>("PVPManager")
        .Field("PlayerList", &M::PlayerList)
        .Field("Levels", &M::Levels)
        .Field("MedkitSpawner", &M::MedkitSpawner)
        .Field("EndGamePanel", &M::EndGamePanel)
        .Field("pauseMenuUI", &M::pauseMenuUI)
        .Field("FreeLookCamera", &M::FreeLookCamera)
        .Field("NewTarget", &M::NewTarget)
        .Field("MobileCameraDrag", &M::MobileCameraDrag)
        .Field("SurrenderButton", &M::SurrenderButton)
        .Field("FireWorkFX", &M::FireWorkFX)
        .Field("FireWorkDelay", &M::FireWorkDelay)
        .Field("WatchAdToTryPopUp", &M::WatchAdToTryPopUp)
        .Field("WatchAdButton", &M::WatchAdButton)
        .Field("ClosePopUpButton", &M::ClosePopUpButton)
        .Field("WatchAdRewardImage", &M::WatchAdRewardImage)
        .Field("RewardText", &M::RewardText)
        .Field("StatText", &M::StatText)
        .Field("RandomBonusStatType", &M::RandomBonusStatType)
        .Field("mainPlayerID", &M::mainPlayerID)
        .Field("totalPlayers", &M::totalPlayers)
        .Field("currentRank", &M::currentRank)
        .Field("mainPlayerRank", &M::mainPlayerRank)
        .Field("isEnding", &M::isEnding)
        .Method("OnSurrender", &M::OnSurrender);
}

// ----------------------------------------------------------------------------------------------- set-up

void PVPManager::OnCreate() {
    Instance = Self<PVPManager>();
    for (auto& entry : PlayerList) {
        eng::GameObject* combatant = entry.Get();
        if (!combatant) continue;
        ++totalPlayers;
        if (auto player = combatant->GetComponent<PlayerController>()) {
            playerController = player;
            mainPlayerLoadWheelChairNCharacter = combatant->GetComponent<LoadWheelChairNCharacter>();
            // Kept as a copy because OnSurrender must still find the human's row after the avatar
            // is destroyed.
            if (auto info = combatant->GetComponent<PlayerInfo>()) mainPlayerID = info->UniqueID;
        }
        if (auto bot = combatant->GetComponent<FakePlayer>()) fakePlayers.push_back(bot);
    }
    // The first one out takes the last place of those who are really there, so a match with an empty
    // entry still ranks 1 to n.
    currentRank = totalPlayers;
    // The order matters: PickLevel fills spawnPoints and currentPVPLevel, which the next two steps
    // read.
    PickLevel();
    PlaceCombatants();
    if (currentPVPLevel && MedkitSpawner) MedkitSpawner->AddMedikit(currentPVPLevel->MedikitList);
}

void PVPManager::PickLevel() {
    if (Levels.empty()) return;
    currentPVPLevel = Levels[size_t(eng::Random::Range(0, int(Levels.size())))];
    if (!currentPVPLevel) return;
    currentPVPLevel->gameObject().SetActive(true);
    spawnPoints = currentPVPLevel->SpawnPoints;
}

void PVPManager::PlaceCombatants() {
    // Compared with the whole list, empty entries included, so the running index below cannot pass
    // the end of the shuffled places. Without variants this returns quietly and the scene's
    // positions stand.
    if (spawnPoints.size() < PlayerList.size()) {
        if (!Levels.empty()) eng::Log::Warning("PVPManager: fewer start places than combatants; everyone starts where the scene put them");
        return;
    }
    // A copy is shuffled, so spawnPoints keeps the order of the variant.
    std::vector<eng::Ref<eng::Transform>> shuffled = spawnPoints;
    eng::Random::Shuffle(shuffled);
    size_t k = 0;
    for (auto& entry : PlayerList) {
        eng::GameObject* combatant = entry.Get();
        if (!combatant) continue;
        // The index moves on even when the place is empty; that combatant then stays where the
        // scene put it.
        eng::Transform* point = shuffled[k++].Get();
        if (!point) continue;
        // The navigation agent is moved along with the transform, so that both agree on the new
        // position.
        if (auto agent = combatant->GetComponent<eng::NavMeshAgent>()) agent->Warp(point->Position());
        combatant->transform().SetPosition(point->Position());
        combatant->transform().SetRotation(point->Rotation());
        // Only the combatant on the human's layer turns the camera, so the view starts along the
        // heading of its start place.
        if (combatant->Layer() == eng::Layers::NameToLayer(kHumanLayer))
            if (eng::FreeLookCamera* camera = FreeLookCamera.Get()) camera->xAxis.value = point->EulerAngles().y;
    }
}

void PVPManager::OnStart() {
    eng::Ref<PVPManager> self = Self<PVPManager>();
    if (eng::Button* surrender = SurrenderButton.Get()) surrender->onClick.AddListener([self] {
        if (self) self->OnSurrender();
    });
    OfferTryOut();
}

void PVPManager::OnDestroy() {
    for (auto* button : {SurrenderButton.Get(), WatchAdButton.Get(), ClosePopUpButton.Get()})
        if (button) button->onClick.RemoveAllListeners();
    // Cleared only while it still points here, so a manager created in the meantime keeps its
    // entry.
    if (Instance.Get() == this) Instance = {};
}

// ------------------------------------------------------------------------------------------- try-out

namespace {
struct Bonus {
    const char* label;
    RandomBonusStatType type;
};
// The roll is an index into this table, not the value of the enum: roll 0 is HP50, whose enum
// value is 1. The order must match the two tables below, health in rows 0 and 1, damage in rows 2
// and 3.
constexpr Bonus kBonuses[] = {{"HP + 50", RandomBonusStatType::HP50},
                              {"HP + 100", RandomBonusStatType::HP100},
                              {"DMG + 50%", RandomBonusStatType::DMG50},
                              {"DMG + 100%", RandomBonusStatType::DMG100}};
constexpr float kTriedMaxHealth[] = {150.f, 200.f};
constexpr float kTriedDamageBonus[] = {0.5f, 1.f};

std::string WithoutBlanks(std::string name) {
    // The parameter is unsigned char because isspace is undefined for negative values, which a
    // plain char can hold.
    std::erase_if(name, [](unsigned char c) { return std::isspace(c); });
    return name;
}
} // namespace

void PVPManager::OfferTryOut() {
    // The countdown the story levels share: one offer every so many starts.
    auto& prefs = eng::Preferences::Shared();
    const float reset = game::TolvoBridge::CountShowAdsPopUp();
    // With a reset value of 3 and nothing stored, the starts give 2, 1 and 0; the third one makes
    // the offer and stores 3 again. The count is reset even if no offer can be shown below.
    const float left = (prefs.HasKey(kCountdownKey) ? prefs.GetFloat(kCountdownKey, reset) : reset) - 1.f;
    // Stored at once: a match left by closing the game still counts as a start.
    prefs.SetFloat(kCountdownKey, left > 0.f ? left : reset);
    prefs.Save();
    if (left > 0.f) return;
    if (!WatchAdToTryPopUp) return;

    struct Candidate {
        std::string name;
        bool isCharacter;
    };
    std::vector<Candidate> locked;
    for (const char* folder : {"Characters", "WheelChairs"})
        for (const eng::Prefab& item : eng::Resources::LoadAll(folder)) {
            // Keeps what follows the last slash. Without a slash rfind gives npos, and adding 1
            // wraps to 0, so the whole name is kept.
            const std::string name = item->name.substr(item->name.rfind('/') + 1);
            // The key's presence alone marks an item as unlocked; its value is not read.
            if (!prefs.HasKey("Unlocked_" + name)) locked.push_back({name, std::string_view(folder) == "Characters"});
        }
    if (locked.empty()) return;
    const int roll = eng::Random::Range(0, 4);
    RandomBonusStatType = kBonuses[roll].type;
    if (StatText) StatText->text = kBonuses[roll].label;
    // Copied, because the button's listener captures it and runs long after the local list is
    // gone.
    const Candidate pick = locked[size_t(eng::Random::Range(0, int(locked.size())))];
    if (eng::Image* picture = WatchAdRewardImage.Get()) {
        picture->sprite = std::string(pick.isCharacter ? "TrialCharacterIcons/" : "TrialWheelChairIcons/") + pick.name;
        picture->SetNativeSize();
    }
    if (RewardText) RewardText->text = pick.name;

    // In the arena the game stands still while the offer is open.
    world().time().timeScale = 0.f;
    if (TweenController* tweens = TweenController::Instance.Get()) tweens->ScaleToggle(WatchAdToTryPopUp, true, kPanelSeconds, 0.f);
    else WatchAdToTryPopUp->SetActive(true);
    eng::Ref<PVPManager> self = Self<PVPManager>();
    if (eng::Button* close = ClosePopUpButton.Get()) close->onClick.AddListener([self] {
        if (self) self->CloseOffer();
    });
    // The press itself grants nothing: the bonus comes from the callback handed to the service,
    // and until then the panel stays open and time stands still. Without the service the press
    // does nothing.
    if (eng::Button* watch = WatchAdButton.Get()) watch->onClick.AddListener([self, pick, roll] {
        game::TolvoBridge* services = game::TolvoBridge::instance.Get();
        if (!self || !services) return;
        services->ShowRewardedWaterfall(game::AdAction::Bound(*self, [self, pick, roll] {
            if (self) self->AcceptOffer(pick.name, pick.isCharacter, roll);
        }), game::AdAction());
        services->LogEvent("Watch_ad_to_try_" + WithoutBlanks(pick.name));
    });
}

// Shared by the close button and by AcceptOffer, so time runs again whichever way the offer ends.
void PVPManager::CloseOffer() {
    if (TweenController* tweens = TweenController::Instance.Get()) tweens->ScaleToggle(WatchAdToTryPopUp, false, kPanelSeconds, 0.f);
    else if (WatchAdToTryPopUp) WatchAdToTryPopUp->SetActive(false);
    world().time().timeScale = 1.f;
}

void PVPManager::AcceptOffer(const std::string& name, bool isCharacter, int roll) {
    // Only one of the two names is filled, depending on whether the tried item is a character or a
    // wheelchair.
    if (LoadWheelChairNCharacter* avatar = mainPlayerLoadWheelChairNCharacter.Get())
        avatar->ReLoadWheelChairAndSkin(isCharacter ? name : std::string(), isCharacter ? std::string() : name);
    if (PlayerController* player = playerController.Get()) {
        // Rolls 0 and 1 set the maximum health to 150 or 200; rolls 2 and 3 are shifted down by 2
        // and set the damage bonus to 0.5 or 1.
        if (roll < 2) player->UpdateMaxHp(int(kTriedMaxHealth[roll]));
        else player->DameBonus = kTriedDamageBonus[roll - 2];
        if (isCharacter)
            if (auto info = player->GetComponent<PlayerInfo>()) info->UpdateCharacter(name);
    }
    CloseOffer();
    if (AchievementManager* achievements = AchievementManager::Instance.Get()) achievements->AddProgress(AchievementType::WatchAdTimes, 1);
}

// ---------------------------------------------------------------------------------------------- ranking

bool PVPManager::IsRanked(const PlayerInfo& info) const {
    return std::any_of(ranking.begin(), ranking.end(), [&](const PlayerResult& r) { return r.playerInfo.UniqueID == info.UniqueID; });
}

// Copies the identity so that the row outlives the combatant. Without an info the row is still
// added, since CheckEndWithoutSurvivor compares the number of rows with totalPlayers.
void PVPManager::Rank(const PlayerInfo* info, int place) {
    PlayerResult row;
    if (info) row.playerInfo = info->GetIdentity();
    row.rank = place;
    ranking.push_back(std::move(row));
}

std::vector<PlayerResult>& PVPManager::GetSortedRanking() {
    // Sorts the live list in place; the stable sort leaves rows of equal place in their present
    // order.
    std::stable_sort(ranking.begin(), ranking.end(), [](const PlayerResult& a, const PlayerResult& b) { return a.rank < b.rank; });
    return ranking;
}

// ------------------------------------------------------------------------------------------------ frame

void PVPManager::OnUpdate() {
    // Both death checks must come before the survivor check. If the last two fall in the same
    // frame, the human takes 2 and the bot 1, currentRank reaches 0, and the match ends without a
    // winner sequence.
    CheckHuman();
    CheckBots();
    CheckLastOneStanding();
    CheckEndWithoutSurvivor();
}

// Acts once per match: the cleared playerController makes later calls return at once. The row is
// written before the avatar is destroyed, because its info is read from there.
void PVPManager::CheckHuman() {
    PlayerController* player = playerController.Get();
    if (!player || player->Health > 0.f) return;
    eng::GameObject& avatar = player->gameObject();
    auto info = avatar.GetComponent<PlayerInfo>();
    if (!info || !IsRanked(*info)) {
        Rank(info.Get(), currentRank);
        mainPlayerRank = currentRank;
        --currentRank;
        if (AchievementManager* achievements = AchievementManager::Instance.Get())
            achievements->AddProgress(AchievementType::DeathTime, 1);
    }
    world().Destroy(avatar.Self());
    // The camera needs a new target, since the avatar it followed is being destroyed.
    if (eng::FreeLookCamera* camera = FreeLookCamera.Get()) camera->follow = camera->lookAt = NewTarget;
    playerController = {};
    // The leading colons name the class, because the member of the same name hides it here.
    if (::MobileCameraDrag* drag = MobileCameraDrag.Get()) drag->sensitivityY = kSpectatorSensitivityY;
    if (eng::Transform* spectator = NewTarget.Get())
        if (auto controller = spectator->GetComponent<SpectatorController>()) controller->SetEnabled(true);
}

void PVPManager::CheckBots() {
    // Runs backwards so that erasing an entry does not shift those still to visit. Of two bots
    // that fall in the same frame, the one later in the list gets the worse place.
    for (size_t i = fakePlayers.size(); i-- > 0;) {
        FakePlayer* bot = fakePlayers[i].Get();
        if (bot && bot->Health > 0.f) continue;
        if (bot) {
            auto info = bot->GetComponent<PlayerInfo>();
            if (!info || !IsRanked(*info)) Rank(info.Get(), currentRank--);
            world().Destroy(bot->Object());
        }
        fakePlayers.erase(fakePlayers.begin() + std::ptrdiff_t(i));
    }
}

void PVPManager::CheckLastOneStanding() {
    // With four combatants the first three out take 4, 3 and 2, which leaves 1 for the survivor.
    // The flag makes this run once.
    if (currentRank != 1 || isEnding) return;
    isEnding = true;
    eng::ObjectRef survivor;
    if (PlayerController* player = playerController.Get()) {
        auto info = player->GetComponent<PlayerInfo>();
        if (!info || !IsRanked(*info)) Rank(info.Get(), 1);
        mainPlayerRank = 1;
        survivor = player->Object();
    } else if (fakePlayers.size() == 1 && fakePlayers.front()) {
        // CheckBots has already removed the fallen bots this frame, so a single remaining entry is
        // the winner.
        FakePlayer* bot = fakePlayers.front().Get();
        auto info = bot->GetComponent<PlayerInfo>();
        if (!info || !IsRanked(*info)) Rank(info.Get(), 1);
        survivor = bot->Object();
    }
    // Marks the match as decided, so OnSurrender refuses any press during the winner sequence.
    currentRank = 0;
    if (survivor) StartRoutine(WinnerFocus(survivor->transform().Self<eng::Transform>()));
    StartRoutine(FireWorks());
    StartRoutine(DelayedEnd(survivor));
}

void PVPManager::CheckEndWithoutSurvivor() {
    // The flag keeps this out of a normal ending, where currentRank is 0 too but DelayedEnd opens
    // the board.
    if (isEnding || currentRank != 0 || int(ranking.size()) != totalPlayers) return;
    OpenBoard(true);
    EndMatch();
}

void PVPManager::OpenBoard(bool scalePauseOut) {
    if (!EndGamePanel) return;
    if (scalePauseOut)
        if (TweenController* tweens = TweenController::Instance.Get()) tweens->ScaleToggle(pauseMenuUI, false, kPanelSeconds, 0.f);
    EndGamePanel->SetActive(true);
}

void PVPManager::EndMatch() {
    // Stops the checks of each frame and, through the test of Enabled, any later surrender.
    SetEnabled(false);
    if (game::TolvoBridge* bridge = game::TolvoBridge::instance.Get()) {
        bridge->ShowInterGame();
        bridge->LogEvent(kEndEvent);
    }
}

// ---------------------------------------------------------------------------------------- the winner

eng::Routine PVPManager::WinnerFocus(eng::Ref<eng::Transform> survivor) {
    eng::FreeLookCamera* camera = FreeLookCamera.Get();
    if (!camera || !survivor) co_return;
    camera->follow = camera->lookAt = survivor;
    // Dragging is switched off so that the player's input does not fight the camera move.
    if (::MobileCameraDrag* drag = MobileCameraDrag.Get()) drag->sensitivityX = drag->sensitivityY = 0.f;
    const float startX = camera->xAxis.value, startY = camera->yAxis.value, startRadius = camera->orbits[1].radius;
    const float endX = EndGameCamera::FacingHeading(survivor->EulerAngles().y);
    const float turn = EndGameCamera::ShorterArc(startX, endX);
    for (float elapsed = 0.f; elapsed < kFocusSeconds;) {
        // Fetched again after every wait, as the camera may have gone in between.
        if (!(camera = FreeLookCamera.Get())) co_return;
        const float x = std::clamp(elapsed / kFocusSeconds, 0.f, 1.f);
        // Smoothstep, which starts and stops gently: a quarter of the way through, at 0.375 s, s
        // is about 0.16, and halfway it is 0.5.
        const float s = 3.f * x * x - 2.f * x * x * x;
        camera->xAxis.value = eng::FreeLookCamera::WrapDegrees(startX + s * turn);
        camera->yAxis.value = startY + s * (kFocusY - startY);
        camera->orbits[1].radius = startRadius + s * (kFocusRadius - startRadius);
        elapsed += world().time().deltaTime;
        co_await eng::NextFrame{};
    }
    // The last pass of the loop still lies short of the end, so the exact final values are set
    // here.
    if ((camera = FreeLookCamera.Get())) {
        camera->xAxis.value = endX;
        camera->yAxis.value = kFocusY;
        camera->orbits[1].radius = kFocusRadius;
    }
}

eng::Routine PVPManager::FireWorks() {
    co_await eng::Seconds{FireWorkDelay};
    if (eng::GameObject* fx = FireWorkFX.Get()) fx->SetActive(true);
}

eng::Routine PVPManager::DelayedEnd(eng::ObjectRef survivor) {
    if (eng::GameObject* winner = survivor.Get()) {
        if (auto player = winner->GetComponent<PlayerController>()) {
            player->FreezeAll();
            if (auto pose = winner->GetComponentInChildren<EndPvpAnim>(true)) pose->PlayEndPvpAnim();
        } else if (auto bot = winner->GetComponent<FakePlayer>()) {
            bot->FreezeAll();
        }
    }
    // At 2.5 s the wait outlasts the 1.5 s camera move, so the view has time to settle on the
    // winner before the board opens and the winner is removed.
    co_await eng::Seconds{kBoardDelay};
    OpenBoard(true);
    // Checked again, because the survivor may have gone during the wait; with no survivor at all
    // the board still opens.
    if (survivor) world().Destroy(survivor);
    EndMatch();
}

// ---------------------------------------------------------------------------------------------- surrender

void PVPManager::OnSurrender() {
    // Once the match is decided the board is on its way: a late press changes nothing.
    if (!Enabled() || currentRank == 0) return;
    if (PlayerController* player = playerController.Get()) {
        auto info = player->GetComponent<PlayerInfo>();
        // Drops any row the human already has, so that the id stands in the ranking once.
        if (info) std::erase_if(ranking, [&](const PlayerResult& r) { return r.playerInfo.UniqueID == info->UniqueID; });
        Rank(info.Get(), totalPlayers);
    } else {
        // The human is already out and has a row, so only its place changes; the row is found by
        // the id saved at creation.
        for (auto& row : ranking)
            if (row.playerInfo.UniqueID == mainPlayerID) row.rank = totalPlayers;
    }
    mainPlayerRank = totalPlayers;
    // With four combatants and nobody out yet, the human gets 4 and the bots, from the end of the
    // list, get 3, 2 and 1.
    int place = totalPlayers - 1;
    for (size_t i = fakePlayers.size(); i-- > 0;) {
        FakePlayer* bot = fakePlayers[i].Get();
        if (!bot) continue;
        auto info = bot->GetComponent<PlayerInfo>();
        if (!info || !IsRanked(*info)) Rank(info.Get(), place--);
        world().Destroy(bot->Object());
    }
    fakePlayers.clear();
    currentRank = 0;
    if (TweenController* tweens = TweenController::Instance.Get()) tweens->ScaleToggle(pauseMenuUI, false, kPanelSeconds, 0.f);
    if (EndGamePanel) EndGamePanel->SetActive(true);
    EndMatch();
}
