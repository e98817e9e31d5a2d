#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The bosses of the first half, their projectiles and the boss health bars and captions.
void RegisterBossTypes(eng::TypeRegistry& registry);

} // namespace game
