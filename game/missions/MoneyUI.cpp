/*
 * Writes the player's money to the label each frame and sets Having100Dollars from 100 up; a later
 * fall below 100 does not clear it here. A missing label does not keep the flag from being set.
 */
#include "game/missions/MoneyUI.h"

#include <charconv>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"

void MoneyUI::OnUpdate() {
    PlayerController* player = playerController.Get();
    if (!player) return;
    if (moneyText) {
        char buffer[32];
        // to_chars writes no terminating zero, so the string is cut at end; 100 reads "Money:
        // $100".
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, player->MoneyAmount);   // shortest form
        moneyText->text = "Money: $" + std::string(buffer, ec == std::errc() ? end : buffer);
    }
    if (player->MoneyAmount >= 100.f) player->Having100Dollars = true;
}

void MoneyUI::Register(eng::TypeRegistry& registry) {
    registry.Add<MoneyUI>("MoneyUI").Field("playerController", &MoneyUI::playerController).Field("moneyText", &MoneyUI::moneyText);
}
