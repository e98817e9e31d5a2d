/*
 * Contact with the player, by collision or trigger, or a direct call leads to BlinkBeforeExplode,
 * which starts the countdown routine. Blink swaps the material and beeps until the time is up,
 * then Explode deals the damage in a single sweep. isExploded guards the entry from the first
 * contact on, while isBlinking covers the countdown and the sweep.
 */
#include "game/missions/props/EnemyBomb.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

void EnemyBomb::Register(eng::TypeRegistry& registry) {
    using B = EnemyBomb;
    registry.Add<B>("EnemyBomb")
        .Field("ExplosionDamage", &B::ExplosionDamage)
        .Field("explosionEffect", &B::explosionEffect)
        .Field("bombMeshRenderer", &B::bombMeshRenderer)
        .Field("defaultMat", &B::defaultMat)
        .Field("explodeMat", &B::explodeMat)
        .Field("BlinkTimeBeforeExplode", &B::BlinkTimeBeforeExplode)
        .Field("BlinkInterval", &B::BlinkInterval)
        .Field("isBlinking", &B::isBlinking)
        .Field("isExploded", &B::isExploded)
        .Field("BipSFX", &B::BipSFX)
        .Field("ExplodeSFX", &B::ExplodeSFX)
        .Method("BlinkBeforeExplode", &B::BlinkBeforeExplode);
}

void EnemyBomb::OnStart() { impulseSource = GetComponent<eng::ImpulseSource>(); }

void EnemyBomb::OnCollisionEnter(const eng::Collision& collision) {
    if (eng::GameObject* other = collision.gameObject.Get(); other && other->CompareTag("Player")) BlinkBeforeExplode();
}

void EnemyBomb::OnTriggerEnter(eng::Collider& other) {
    if (other.CompareTag("Player")) BlinkBeforeExplode();
}

void EnemyBomb::BlinkBeforeExplode() {
    if (isExploded) return;
    // Set before the routine starts, so contacts during the countdown cannot start a second one.
    // Nothing in this class clears it: a new round needs outside code to reset it.
    isExploded = true;
    StartRoutine(Blink());
}

eng::Routine EnemyBomb::Blink() {
    isBlinking = true;
    float timer = 0.f;
    std::shared_ptr<eng::Material> next = explodeMat;
    // A non-positive interval would never end the countdown: it then blinks once and goes off.
    const float interval = BlinkInterval > 0.f ? BlinkInterval : float(BlinkTimeBeforeExplode);
    // The timer adds up intervals, not measured time. With 3 s and an interval of 0.5 s it beeps
    // at 0, 0.5 and so on to 2.5, six times, then goes off. With a time of zero or less it goes
    // off at once.
    while (timer < float(BlinkTimeBeforeExplode)) {
        if (BipSFX) BipSFX->Play();
        if (bombMeshRenderer && next) bombMeshRenderer->SetMaterial(next);
        next = next == explodeMat ? defaultMat : explodeMat;
        co_await eng::Seconds{interval};
        timer += interval;
    }
    // An odd number of swaps ends on explodeMat, so the default look is put back.
    if (bombMeshRenderer && defaultMat) bombMeshRenderer->SetMaterial(defaultMat);
    Explode();
}

void EnemyBomb::Explode() {
    if (ExplodeSFX) ExplodeSFX->Play();
    const eng::vec3 at = transform().Position();
    if (explosionEffect) world().Instantiate(explosionEffect, at, transform().Rotation());
    for (auto& collider : world().GetModule<eng::PhysicsWorld>().OverlapSphere(at, kBlastRadius)) {
        if (!collider) continue;
        eng::GameObject& touched = collider->gameObject();
        // The lookup is on the collider's own object, and the damage passed on does not fall with
        // distance.
        if (auto player = touched.GetComponent<PlayerController>())
            player->TakeDamage(float(ExplosionDamage), DamageDispatch::DirectionFrom(at, touched.transform().Position()));
    }
    isBlinking = false;
    if (impulseSource) impulseSource->GenerateImpulse();
}
