#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class World;
}

namespace game {

// How the player and the arena bots put their thrown and fired pieces into the world: one way for both,
// so a bot's bullet, hat, disc or bomb is the player's own.

// A projectile from the template at `at`, unrotated, on the thrower's layer (the projectile skips its
// own side), flagged for the arena or not, pushed along `forward` by `impulse`. Empty without a template.
eng::ObjectRef LaunchProjectile(eng::World& world, const eng::Prefab& prefab, eng::vec3 at, eng::vec3 forward, float impulse,
                                int layer, bool arena);

// A thrown bomb from the template at `from`, on the thrower's layer, flying an arc (`speed` progress per
// second, `arcHeight` m) to the point `distance` m ahead along `forward`, set down on whatever a ray from
// 10 m above that point finds within 50 m.
eng::ObjectRef ThrowBomb(eng::World& world, const eng::Prefab& prefab, eng::vec3 from, eng::vec3 forward, float distance,
                         float speed, float arcHeight, int layer, bool arena);

} // namespace game
