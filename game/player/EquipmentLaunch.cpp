/*
 * Spawns a thrown or fired object, puts it on the thrower's layer and passes it the arena flag,
 * then sets it moving: a projectile by one physics impulse, a bomb along a computed arc. An empty
 * template or a failed spawn gives an empty reference, while a component the template lacks only
 * skips its own step.
 */
#include "game/player/EquipmentLaunch.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Bomb.h"
#include "game/player/BombArc.h"
#include "game/player/SombreroHectorLanza.h"

namespace game {

namespace {
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
}

eng::ObjectRef LaunchProjectile(eng::World& world, const eng::Prefab& prefab, eng::vec3 at, eng::vec3 forward, float impulse,
                                int layer, bool arena) {
    if (!prefab) return {};
    eng::ObjectRef shot = world.Instantiate(prefab, at, kUnrotated);
    if (!shot) return {};
    shot->SetLayer(layer);
    if (auto projectile = shot->GetComponent<SombreroHectorLanza>()) projectile->Init(arena);
    if (auto body = shot->GetComponent<eng::Rigidbody>()) body->AddForce(forward * impulse, eng::ForceMode::Impulse);
    return shot;
}

eng::ObjectRef ThrowBomb(eng::World& world, const eng::Prefab& prefab, eng::vec3 from, eng::vec3 forward, float distance,
                         float speed, float arcHeight, int layer, bool arena) {
    if (!prefab) return {};
    eng::ObjectRef bomb = world.Instantiate(prefab, from, kUnrotated);
    if (!bomb) return {};
    bomb->SetLayer(layer);
    if (auto b = bomb->GetComponent<Bomb>()) b->Init(arena);
    eng::vec3 target = from + forward * distance;
    // The ray covers 10 m above to 40 m below the target height. Without a hit the target keeps
    // the height it got from `from` and `forward`, so a level throw ends at the height it started
    // from.
    if (auto ground = world.GetModule<eng::PhysicsWorld>().Raycast(target + eng::vec3(0.f, 10.f, 0.f), eng::vec3(0.f, -1.f, 0.f), 50.f))
        target.y = ground->point.y;
    if (auto arc = bomb->GetComponent<BombArc>()) arc->Launch(from, target, speed, arcHeight);
    return bomb;
}

} // namespace game
