/*
 * Both kinds of contact filter by the hat's tag and lead to PillarBreak, which can also be called
 * directly. It acts once: it reports to the mission, places the bridge and removes the pillar.
 */
#include "game/missions/props/KungLaoPillar.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/missions/Level12Controller.h"

namespace {
constexpr const char* kHatTag = "SOMBRERO";
} // namespace

void KungLaoPillar::Register(eng::TypeRegistry& registry) {
    using P = KungLaoPillar;
    registry.Add<P>("KungLaoPillar")
        .Field("PillarBridgePrefab", &P::PillarBridgePrefab)
        .Field("SpawnPoint", &P::SpawnPoint)
        .Field("level12Controller", &P::level12Controller)
        .Field("hasBeenBroken", &P::hasBeenBroken)
        .Method("PillarBreak", &P::PillarBreak);
}

void KungLaoPillar::OnCollisionEnter(const eng::Collision& collision) {
    if (eng::GameObject* other = collision.gameObject.Get(); other && other->CompareTag(kHatTag)) PillarBreak();
}

void KungLaoPillar::OnTriggerEnter(eng::Collider& other) {
    if (other.CompareTag(kHatTag)) PillarBreak();
}

void KungLaoPillar::PillarBreak() {
    // The hat may meet the pillar by collision and by trigger, or with several colliders; without
    // this test each contact could count.
    if (hasBeenBroken) return;
    if (Level12Controller* mission = level12Controller.Get()) mission->UpdateBrokenPillarNumber();
    hasBeenBroken = true;
    const eng::vec3 at = SpawnPoint ? SpawnPoint->Position() : transform().Position();
    // The bridge gets the identity rotation, whichever way the pillar or SpawnPoint is turned.
    if (PillarBridgePrefab) world().Instantiate(PillarBridgePrefab, at, eng::quat(1, 0, 0, 0));
    world().Destroy(Object());
}
