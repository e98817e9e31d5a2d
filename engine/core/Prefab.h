#pragma once
#include <memory>

namespace eng {

// A handle on an object template (engine/core/PrefabData.h has what it holds); the world instantiates it.
struct PrefabData;
using Prefab = std::shared_ptr<const PrefabData>;

} // namespace eng
