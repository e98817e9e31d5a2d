/*
 * Spins each frame and sends both kinds of contact to Touch, which decides who is hurt. Two
 * subscriptions to the player's clock skill flip IsTimeStop, and that one flag halts both the spin
 * and the harm.
 */
#include "game/missions/props/Fan.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/player/PlayerController.h"

void Fan::Register(eng::TypeRegistry& registry) {
    registry.Add<Fan>("Fan")
        .Field("rotateSpeed", &Fan::rotateSpeed)
        .Field("PlayerController", &Fan::PlayerController)
        .Field("IsTimeStop", &Fan::IsTimeStop)
        .Field("FanLoopSFX", &Fan::FanLoopSFX)
        .Method("TimeStop", &Fan::TimeStop)
        .Method("TimeContinue", &Fan::TimeContinue);
}

void Fan::OnStart() {
    // Without a player set there is nothing to subscribe to, and the clock skill does not reach
    // this fan.
    if (::PlayerController* player = PlayerController.Get()) {
        clockStart = player->OnClockSkillStart.Subscribe([this] { TimeStop(); });
        clockEnd = player->OnClockSkillEnd.Subscribe([this] { TimeContinue(); });
    }
}

void Fan::OnUpdate() {
    if (IsTimeStop) return;
    // Scaled by frame time: at 180 degrees per second a frame of 0.02 s turns it 3.6 degrees.
    transform().Rotate(eng::vec3(rotateSpeed * world().time().deltaTime, 0.f, 0.f));
}

void Fan::OnCollisionEnter(const eng::Collision& collision) {
    if (eng::GameObject* other = collision.gameObject.Get()) Touch(*other);
}

void Fan::OnTriggerEnter(eng::Collider& other) { Touch(other.gameObject()); }

void Fan::Touch(eng::GameObject& other) {
    // Contacts are handled on entry only: a body that enters during the stop is not hurt when the
    // fan starts again, unless it enters anew.
    if (IsTimeStop) return;
    if (other.CompareTag("Player")) {
        if (::PlayerController* player = PlayerController.Get()) player->KillPlayer();
    }
    if (auto melee = other.GetComponent<UltimateEnemy>()) melee->TakeDamageByBombRemoteControl(kSoldierDamage);
    if (auto ranged = other.GetComponent<UltimateBazookaEnemy>()) ranged->TakeDamageByBombRemoteControl(kSoldierDamage);
}

void Fan::TimeStop() {
    IsTimeStop = true;
    if (FanLoopSFX) FanLoopSFX->Stop();
}

void Fan::TimeContinue() {
    IsTimeStop = false;
    if (FanLoopSFX) FanLoopSFX->Play();
}
