#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The publisher services' component types: the facades, the advert managers, analytics, consent and the
// start-up loader.
void RegisterServiceTypes(eng::TypeRegistry& registry);

} // namespace game
