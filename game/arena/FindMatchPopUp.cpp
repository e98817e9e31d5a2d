/*
 * Runs a matchmaking panel whose opponents are drawn at random from the portrait assets. Enabling
 * the panel starts two routines, one animating the status text and one filling the portrait slots
 * after random waits. When the slots are done, the search routine hands the chosen names to the
 * game controller and loads the arena scene. Disabling the panel or pressing close stops both
 * routines, with one searching flag deciding whether there is anything to stop.
 */
#include "game/arena/FindMatchPopUp.h"

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/TweenController.h"
#include "game/services/TolvoBridge.h"

namespace {
constexpr std::string_view kPortraitFolder = "CharacterIcons/";
constexpr const char* kWaiting = "Waiting for other Players";
constexpr const char* kFound = "Match Found";
constexpr const char* kPlayEvent = "Play_pvp_mode";
constexpr float kPanelSeconds = 0.3f;
} // namespace

void FindMatchPopUp::Register(eng::TypeRegistry& registry) {
    using F = FindMatchPopUp;
    registry.Add<F>("FindMatchPopUp")
        .Field("CloseButton", &F::CloseButton)
        .Field("Avatars", &F::Avatars)
        .Field("DefaultAvataSprite", &F::DefaultAvataSprite)
        .Field("FindMatchStatusText", &F::FindMatchStatusText)
        .Field("FakePlayerCharacters", &F::FakePlayerCharacters)
        .Method("CancelFindMatch", &F::CancelFindMatch);
}

void FindMatchPopUp::OnCreate() {
    eng::Ref<FindMatchPopUp> self = Self<FindMatchPopUp>();
    if (eng::Button* close = CloseButton.Get()) close->onClick.AddListener([self] {
        if (!self) return;
        self->CancelFindMatch();
        if (TweenController* tweens = TweenController::Instance.Get()) tweens->ScaleToggle(self->Object(), false, kPanelSeconds, 0.f);
    });
}

void FindMatchPopUp::OnDestroy() {
    if (eng::Button* close = CloseButton.Get()) close->onClick.RemoveAllListeners();
}

void FindMatchPopUp::OnEnable() { StartSearch(); }

void FindMatchPopUp::OnDisable() { CancelFindMatch(); }

void FindMatchPopUp::StartSearch() {
    // Ends a search still in progress, so that two pairs of routines never write to the same text
    // and portraits.
    CancelFindMatch();
    for (auto& avatar : Avatars)
        if (avatar) avatar->sprite = DefaultAvataSprite;
    allCharacterSprites = eng::Assets::Names<eng::Sprite>(kPortraitFolder);
    searching = true;
    dots = StartRoutine(StatusDots());
    search = StartRoutine(Search());
}

void FindMatchPopUp::CancelFindMatch() {
    // Makes repeat calls harmless, such as close followed by the panel being disabled.
    if (!searching) return;
    searching = false;
    StopRoutine(search);
    StopRoutine(dots);
}

eng::Routine FindMatchPopUp::StatusDots() {
    // The count cycles 1, 2, 3, 1: 3 % 3 + 1 gives 1 again.
    for (int dotCount = 1;; dotCount = dotCount % 3 + 1) {
        if (FindMatchStatusText) FindMatchStatusText->text = std::string(kWaiting) + std::string(size_t(dotCount), '.');
        co_await eng::Seconds{kDotsStep};
    }
}

eng::Routine FindMatchPopUp::Search() {
    const GameController* gc = GameController::Instance.Get();
    const std::string own = gc ? gc->CurrentCharacter : std::string();
    if (!Avatars.empty() && Avatars[0]) Avatars[0]->sprite = std::string(kPortraitFolder) + own;
    co_await eng::Seconds{eng::Random::Range(kMinWait, kMaxWait)};
    // Slot 0 holds the player's own portrait, so opponent i goes to slot i and name i - 1. Picks
    // are not removed from the list, so opponents can repeat.
    for (size_t i = 1; i <= 3; ++i) {
        std::string pick;
        if (!allCharacterSprites.empty()) pick = allCharacterSprites[size_t(eng::Random::Range(0, int(allCharacterSprites.size())))];
        // Strips the folder, so "CharacterIcons/Bob" gives "Bob". The min keeps substr from
        // throwing on an empty pick, which yields an empty name.
        FakePlayerCharacters[i - 1] = pick.substr(std::min(pick.size(), kPortraitFolder.size()));
        if (i < Avatars.size() && Avatars[i]) Avatars[i]->sprite = pick.empty() ? DefaultAvataSprite : pick;
        if (i < 3) co_await eng::Seconds{eng::Random::Range(kMinWait, kMaxWait)};
    }
    // Must stop before the text changes, or the next dot step would overwrite it.
    StopRoutine(dots);
    if (FindMatchStatusText) FindMatchStatusText->text = kFound;
    co_await eng::Seconds{kFoundWait};
    // From here CancelFindMatch returns early and can't stop this routine; until here, closing
    // still cancels a found match.
    searching = false;
    if (GameController* controller = GameController::Instance.Get()) controller->SetFakePlayerCharacters(FakePlayerCharacters);
    world().LoadScene(kArenaBuildIndex);
    if (game::TolvoBridge* bridge = game::TolvoBridge::instance.Get()) bridge->LogEvent(kPlayEvent);
}
