#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"

namespace eng {

// An object template: the description of one object tree, instantiated with World::Instantiate.
struct PrefabData {
    std::string name;       // "Characters/uncle"
    std::string file;       // where it came from, for messages
    nlohmann::ordered_json object;
};

} // namespace eng
