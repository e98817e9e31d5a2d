#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The enemies subsystem's component types: the foot soldiers and their model relay, the enemy
// projectiles and vehicle hazards, and the older grunts and their missiles.
void RegisterEnemyTypes(eng::TypeRegistry& registry);

} // namespace game
