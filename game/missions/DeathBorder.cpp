#include "game/missions/DeathBorder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/ByName.h"
#include "game/player/PlayerController.h"

void DeathBorder::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& touched = other.gameObject();
    if (!touched.CompareTag("Player")) return;
    // The lose watch is called by its registered name.
    if (EndGameUI)
        if (eng::Component* watch = ByName::Find(*EndGameUI, "EndGameUI")) ByName::Call(*watch, "Lose");
    if (auto player = touched.GetComponent<PlayerController>()) player->TakeDamage(kDamage);
}
