/*
 * Credits its Amount to two places when the player touches it, with Pickup deciding who may claim
 * it and removing it afterwards.
 */
#include "game/missions/props/MoneyController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CoinController.h"
#include "game/missions/props/Pickup.h"
#include "game/player/PlayerController.h"

void MoneyController::Register(eng::TypeRegistry& registry) {
    registry.Add<MoneyController>("MoneyController")
        .Field("Amount", &MoneyController::Amount)
        .Field("MoneyClaimAS", &MoneyController::MoneyClaimAS);
}

void MoneyController::OnTriggerEnter(eng::Collider& other) {
    PlayerController* player = Pickup::Claimant(other, claimed);
    if (!player) return;
    player->MoneyAmount += Amount;
    Pickup::Consume(*this, claimed, MoneyClaimAS);
    // The purse took the full float but the wallet takes an int: an Amount of 2.75 adds 2.75 there
    // and 2 coins here.
    if (auto wallet = CoinController::Instance) wallet->AddCoin(int(Amount));   // truncated toward zero
}
