#include "game/missions/DeathBorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/EndGameUI.h"
#include "game/player/PlayerController.h"

void DeathBorder::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& touched = other.gameObject();
    if (!touched.CompareTag("Player")) return;
    // Only the player's own body loses the level: a tagged thing without his controller changes nothing.
    auto player = touched.GetComponent<PlayerController>();
    if (!player) return;
    if (::EndGameUI* watch = EndGameUI.Get()) watch->Lose();
    player->TakeDamage(kDamage);
}

void DeathBorder::Register(eng::TypeRegistry& registry) {
    registry.Add<DeathBorder>("DeathBorder").Field("EndGameUI", &DeathBorder::EndGameUI);
}
