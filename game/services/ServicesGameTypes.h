#pragma once

namespace game {

// Registers the publisher-services components with their scene fields and button methods.
void RegisterServicesGameTypes();

} // namespace game
