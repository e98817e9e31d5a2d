#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The menus' types: the menu shell and splash, level select, equipment, the daily reward, achievement,
// settings and profile panels, the setting switch, and the shop.
void RegisterMenuTypes(eng::TypeRegistry& registry);

} // namespace game
