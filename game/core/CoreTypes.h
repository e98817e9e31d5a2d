#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The core subsystem's types: the profile, achievements, wallet, pause menu, settings and the small
// scene helpers, and the achievements' content kind.
void RegisterCoreTypes(eng::TypeRegistry& registry);

} // namespace game
