#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// An object template: the description of one object tree, instantiated with World::Instantiate.
struct PrefabData {
    std::string name;       // "Characters/uncle"
    std::string file;       // where it came from, for messages
    nlohmann::ordered_json object;
};
using Prefab = std::shared_ptr<const PrefabData>;

} // namespace eng
