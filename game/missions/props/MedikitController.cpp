#include "game/missions/props/MedikitController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/props/Pickup.h"
#include "game/player/ByName.h"
#include "game/player/PlayerController.h"

namespace {
// The arena bot, reached by its registered type and operation.
constexpr std::string_view kBotType = "FakePlayer";
constexpr std::string_view kBotHeal = "Heal";
} // namespace

void MedikitController::Register(eng::TypeRegistry& registry) {
    registry.Add<MedikitController>("MedikitController").Field("ClaimMedkitAS", &MedikitController::ClaimMedkitAS);
}

void MedikitController::OnTriggerEnter(eng::Collider& other) {
    if (claimed || !other.CompareTag("Player")) return;
    // Bots carry the player's tag; whoever it is, it must be able to take the heal.
    PlayerController* player = Pickup::Claimant(other, claimed);
    eng::Component* bot = ByName::Find(other.gameObject(), kBotType);
    if (!player && !bot) return;
    if (player) player->Heal(kHeal);
    if (bot) ByName::CallWithAmount(*bot, kBotHeal, kHeal);
    Pickup::Consume(*this, claimed, ClaimMedkitAS);
}
