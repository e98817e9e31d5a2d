#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
} // namespace eng

// The identity an arena combatant shows: its name, character and portrait, and the id the ranking keys on.
// A bot draws a name and takes its character from the match's list; the human takes the profile's.
class PlayerInfo final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // What a ranking row keeps of a combatant, readable after the combatant is gone.
    struct Identity {
        std::string PlayerName, CharacterName, UniqueID;
    };

    static constexpr std::array<const char*, 20> randomNames = {
        "Shadow", "Blaze", "Nova", "Hunter", "Ghost", "Viper", "Storm", "Rogue", "Titan", "Phantom",
        "Dragon", "Falcon", "Wolf", "Sniper", "Knight", "Zero", "Ace", "Fury", "Rider", "Bullet"};

    // scene data
    bool IsRandom = false;                      // a bot
    int RandomIndex = 0;                        // the bot's slot in the match's opponent characters
    eng::Ref<eng::Text> PlayerNameText, PlayerNameText3D;
    eng::Ref<eng::Image> PlayerAvatar;

    // identity
    std::string PlayerName;
    std::string CharacterName;
    std::string UniqueID;

    void UpdateCharacter(std::string characterName);
    [[nodiscard]] Identity GetIdentity() const { return {PlayerName, CharacterName, UniqueID}; }
    // The character of a bot slot: the match's entry, or the default one when that entry is missing or empty.
    [[nodiscard]] static std::string BotCharacter(int index);

private:
    void OnCreate() override;
    void ShowIdentity();
};
