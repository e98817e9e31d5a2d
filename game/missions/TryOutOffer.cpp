/*
 * Holds the rules behind the try-out offers; what persists between starts is the countdown in the
 * shared preferences. SpendCountdown decides whether a start brings an offer, and LockedItems
 * narrows AllItems to what has no unlock key. One roll feeds both BonusOf for the label and
 * ApplyStoryBonus for the effect, so their tables must keep the same order.
 */
#include "game/missions/TryOutOffer.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/io/Preferences.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerController.h"
#include "game/services/TolvoBridge.h"

bool TryOutOffer::SpendCountdown() {
    auto& prefs = eng::Preferences::Shared();
    const float every = game::TolvoBridge::CountShowAdsPopUp();
    // With nothing stored the count begins at the full interval: for an interval of 3, the starts
    // leave 2, 1 and 0, and the third brings the offer and stores 3 again.
    const float left = prefs.GetFloat(kCountdownKey, every) - 1.f;
    const bool offer = left <= 0.f;
    prefs.SetFloat(kCountdownKey, offer ? every : left);
    prefs.Save();   // a start counts even when the game is closed from the level without a clean exit
    return offer;
}

std::vector<TryOutOffer::Item> TryOutOffer::AllItems() {
    std::vector<Item> items;
    for (const char* folder : {"Characters", "WheelChairs"}) {
        for (const eng::Prefab& prefab : eng::Resources::LoadAll(folder)) {
            if (!prefab || !prefab->object.is_object()) continue;
            Item item;
            item.name = prefab->object.value("name", std::string());
            // The unlock key and the icon path are built from the name, so a nameless template
            // cannot be offered.
            if (item.name.empty()) continue;
            // The component list tells a character from a wheelchair, not the folder the template
            // came from.
            if (auto components = prefab->object.find("components"); components != prefab->object.end() && components->is_array())
                for (const auto& component : *components)
                    if (component.is_object() && component.value("type", std::string()) == "Character") item.character = true;
            items.push_back(std::move(item));
        }
    }
    return items;
}

std::vector<TryOutOffer::Item> TryOutOffer::LockedItems() {
    std::vector<Item> items = AllItems();
    const auto& prefs = eng::Preferences::Shared();
    // The key's presence alone marks an item as owned; its value is not read.
    std::erase_if(items, [&](const Item& item) { return prefs.HasKey("Unlocked_" + item.name); });
    return items;
}

TryOutOffer::Bonus TryOutOffer::BonusOf(int roll) {
    static constexpr Bonus kBonuses[kRolls] = {
        {"HP + 50", RandomBonusStatType::HP50},
        {"HP + 100", RandomBonusStatType::HP100},
        {"DMG + 50%", RandomBonusStatType::DMG50},
        {"DMG + 100%", RandomBonusStatType::DMG100},
    };
    return kBonuses[std::clamp(roll, 0, kRolls - 1)];
}

// The effect follows the roll, not the enumeration value: rolls 0 and 1 add health, 2 and 3 damage.
void TryOutOffer::ApplyStoryBonus(int roll, PlayerController* player, BusMovement* bus) {
    static constexpr int kMaxHp[2] = {150, 200};
    static constexpr float kPlayerDamage[2] = {1.5f, 3.f};
    static constexpr int kBusDamage[2] = {3, 6};
    roll = std::clamp(roll, 0, kRolls - 1);
    if (roll < 2) {
        // Health rolls index their table directly, so roll 1 passes 200; damage rolls subtract 2
        // first.
        if (player) player->UpdateMaxHp(kMaxHp[roll]);
        if (bus) bus->UpdateMaxHp(kMaxHp[roll]);
    } else {
        if (player) player->DameBonus = kPlayerDamage[roll - 2];
        if (bus) bus->DamageBonus = kBusDamage[roll - 2];
    }
}

std::string TryOutOffer::AdvertEventName(const std::string& itemName) {
    std::string compact = itemName;
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return "Watch_ad_to_try_" + compact;
}
