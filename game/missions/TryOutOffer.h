#pragma once
#include <string>
#include <vector>

#include "game/missions/RandomBonusStatType.h"

class BusMovement;
class PlayerController;

// What the two try-out offers (a story level's start, an arena match) share: the stored countdown that
// spaces them out, the locked skins and wheelchairs they choose from, and the four bonus rolls.
class TryOutOffer {
public:
    static constexpr const char* kCountdownKey = "CountDownToShowPopUp";
    static constexpr int kRolls = 4;

    struct Item {
        std::string name;                           // the template's object name, as the shop keys it
        bool character = false;                     // a character skin, else a wheelchair
    };
    struct Bonus {
        const char* label;
        RandomBonusStatType type;
    };

    // One start counted: true when this start brings the offer (the countdown then starts again).
    [[nodiscard]] static bool SpendCountdown();
    // The characters, then the wheelchairs, of the resource folders, with or without their shop key.
    [[nodiscard]] static std::vector<Item> AllItems();
    [[nodiscard]] static std::vector<Item> LockedItems();
    [[nodiscard]] static Bonus BonusOf(int roll);   // roll 0..3
    // A story level's effect of the roll on whichever of the two the level has.
    static void ApplyStoryBonus(int roll, PlayerController* player, BusMovement* bus);
    // "Watch_ad_to_try_" + the name written together, without blanks.
    [[nodiscard]] static std::string AdvertEventName(const std::string& itemName);
};
