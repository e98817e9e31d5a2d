#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The missions subsystem's component types: the in-level interface, the level flow and its end, the
// mission controllers and the level's props.
void RegisterMissionTypes(eng::TypeRegistry& registry);

} // namespace game
