#pragma once

namespace game {

// The shop popup, its tabs, lists and entries.
void RegisterShopGameTypes();

} // namespace game
