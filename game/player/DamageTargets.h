#pragma once
// The damage contract's target lists, each named for the attack that uses it. Every dealer tries its
// list top to bottom on every collider its sphere query returns; every row is tried independently, so
// one collider can match several rows, and an object with several colliders in the sphere is treated
// once per collider.
#include <span>

#include "game/player/DamageDispatch.h"

namespace damage_targets {

// the player's hats, bullets and chainsaw discs, and the bus's shots; radius 1 round the projectile
extern const std::span<const DamageTarget> Projectile;
// the melee combo's hit, round AttackPoint
extern const std::span<const DamageTarget> MeleeHit;
// the fart's stun, round the player
extern const std::span<const DamageTarget> FartStun;
// the chainsaw's sweep, 9.5 m round the player
extern const std::span<const DamageTarget> ChainsawSweep;
// the bomb remote control's blast, 14 m round the player
extern const std::span<const DamageTarget> BombRemote;
// the thrown bomb's blast, 14 m round the bomb
extern const std::span<const DamageTarget> ThrownBomb;
// the baseball bat's swing, round its AttackPoint
extern const std::span<const DamageTarget> BatSwing;

// The older heroes' area attacks; each chapter's hero uses the first rows of each list, the later
// chapters having added their enemies at the end.
extern const std::span<const DamageTarget> OlderMelee;
extern const std::span<const DamageTarget> OlderFart;
extern const std::span<const DamageTarget> OlderExplosion;
extern const std::span<const DamageTarget> OlderChainsaw;   // the chainsaw chapter's cut

// Every list, for the check that walks the names the lists call.
extern const std::span<const std::span<const DamageTarget>> All;

} // namespace damage_targets
