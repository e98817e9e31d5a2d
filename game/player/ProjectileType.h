#pragma once

// Which upgrade key a projectile reads.
enum class ProjectileType { PistolBullet = 0, Hat = 1, Chainsaw = 2, MinigunBullet = 3 };
