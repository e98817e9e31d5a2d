/*
 * Schedules a throw attempt for every frame with the player in attack range and lets
 * alreadyAttacked sift them when they come due. An attempt that passes launches a car along the
 * current forward, which OnUpdate keeps turned to the player, and starts the pause. Sight plays no
 * part in the decision to throw.
 */
#include "game/bosses/SusLanzaAutos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/PausableProjectile.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kAwakeSight = 5000.f;   // m
constexpr float kAwakeSpeed = 8.4f;     // m/s
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

void SusLanzaAutos::Register(eng::TypeRegistry& registry) {
    using S = SusLanzaAutos;
    auto b = registry.Add<S>("SusLanzaAutos");
    AddCommon(b);
    b.Field("Auto", &S::Auto)
        .Field("lanzaAutoSon", &S::lanzaAutoSon)
        .Field("lanzado", &S::lanzado)
        .Method("AttackPlayer", &S::AttackPlayer)
        .Method("Apagar", &S::Apagar)
        .Method("Prender", &S::Prender);
}

void SusLanzaAutos::OnCreate() {
    // The base call takes the player, agent and animator and subscribes to the clock; without it
    // the form has none of them.
    SusForm::OnCreate();
    lanzado = false;
}

void SusLanzaAutos::OnUpdate() {
    if (HeldByClock()) return;
    Sense();
    LookAtPlayer();
    // Attempts pile up and leaving the range cancels none: a player in range from 0 to 1 s brings
    // attempts from 4 to 5 s, of which those inside the pause are dropped.
    if (playerInAttackRange) Invoke(&SusLanzaAutos::AttackPlayer, kThrowDelay);
}

// Attempts already on their way still throw after the form is switched off, from wherever it stands.
void SusLanzaAutos::AttackPlayer() {
    StandHere();
    if (alreadyAttacked) return;
    pateando = true;
    if (eng::ObjectRef car = Auto ? world().Instantiate(Auto, transform().Position(), kUnrotated) : eng::ObjectRef{}) {
        if (auto pausable = car->GetComponent<PausableProjectile>())
            pausable->Init(playerController ? playerController->Object() : eng::ObjectRef{});
        if (auto body = car->GetComponent<eng::Rigidbody>()) {
            body->AddForce(transform().Forward() * kThrowImpulse, eng::ForceMode::Impulse);
            // A lift of 1 against 43 forward tilts the launch by about 1.3 degrees.
            body->AddForce(transform().Up() * kThrowLift, eng::ForceMode::Impulse);
        }
    }
    PlayState("SusLanzaAutos");
    if (lanzaAutoSon) lanzaAutoSon->Play();
    alreadyAttacked = true;
    Invoke(&SusForm::ResetAttack, timeBetweenAttacks);
}

void SusLanzaAutos::Apagar() {
    sightRange = 0.f;
    if (agent) agent->speed = 0.f;
}

void SusLanzaAutos::Prender() {
    // Sets fixed values instead of restoring earlier ones, so the scene's sightRange does not come
    // back.
    sightRange = kAwakeSight;
    if (agent) agent->speed = kAwakeSpeed;
}
