/*
 * Gives each arena combatant its identity when it is created and shows it on the labels and
 * portrait. A new id is made first, then name and character come from the random names and the
 * opponent list for a bot, or from the GameController or the stored preferences for the human.
 * ShowIdentity copies the result to whichever widgets are set, and runs again when the character
 * changes.
 */
#include "game/arena/PlayerInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Guid.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace {
constexpr const char* kPortraitFolder = "CharacterIcons/";
constexpr const char* kDefaultCharacter = "uncle";
} // namespace

void PlayerInfo::Register(eng::TypeRegistry& registry) {
    using P = PlayerInfo;
    registry.Add<P>("PlayerInfo")
        .Order(-50)   // before the match manager, which copies the human's id when it is created
        .Field("IsRandom", &P::IsRandom)
        .Field("RandomIndex", &P::RandomIndex)
        .Field("PlayerName", &P::PlayerName)
        .Field("CharacterName", &P::CharacterName)
        .Field("UniqueID", &P::UniqueID)
        .Field("PlayerNameText", &P::PlayerNameText)
        .Field("PlayerNameText3D", &P::PlayerNameText3D)
        .Field("PlayerAvatar", &P::PlayerAvatar)
        .Method("UpdateCharacter", &P::UpdateCharacter);
}

std::string PlayerInfo::BotCharacter(int index) {
    GameController* gc = GameController::Instance.Get();
    // The controller's default character wins if it has one; otherwise the built-in name is used.
    const std::string fallback = gc && !gc->DefaultCharacterName.empty() ? gc->DefaultCharacterName : kDefaultCharacter;
    if (!gc) return fallback;
    const auto& list = gc->GetFakePlayerCharacters();
    // The negative test must come first, since the cast would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= list.size() || list[size_t(index)].empty()) {
        eng::Log::Warning("PlayerInfo: no opponent character at slot ", index, "; playing ", fallback);
        return fallback;
    }
    return list[size_t(index)];
}

void PlayerInfo::OnCreate() {
    // Names are drawn independently, so two bots may share one; the id still tells them apart.
    UniqueID = eng::Guid::NewGuid();
    if (IsRandom) {
        PlayerName = randomNames[size_t(eng::Random::Range(0, int(randomNames.size())))];
        CharacterName = BotCharacter(RandomIndex);
    } else if (GameController* gc = GameController::Instance.Get()) {
        PlayerName = gc->CurrentName;
        CharacterName = gc->GetCurrentCharacterName();
    } else {
        PlayerName = eng::Preferences::Shared().GetString("CurrentName", "");
        CharacterName = eng::Preferences::Shared().GetString("CurrentCharacter", kDefaultCharacter);
    }
    ShowIdentity();
}

void PlayerInfo::UpdateCharacter(std::string characterName) {
    CharacterName = std::move(characterName);
    ShowIdentity();
}

void PlayerInfo::ShowIdentity() {
    if (PlayerNameText) PlayerNameText->text = PlayerName;
    if (PlayerNameText3D) PlayerNameText3D->text = PlayerName;
    // The portrait path is folder plus character, such as CharacterIcons/uncle, so the character
    // name must match a sprite name.
    if (PlayerAvatar) PlayerAvatar->sprite = kPortraitFolder + CharacterName;
}
