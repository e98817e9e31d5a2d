#pragma once

namespace game {

// Registers the bosses of the first half, their projectiles and the boss health bars and captions.
void RegisterBossGameTypes();

} // namespace game
