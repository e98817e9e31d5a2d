#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Transform;
class TypeRegistry;
} // namespace eng
class MedikitController;

// One arena variant: its start places and the medkits laid out in it. Inactive until the match picks it.
class PVPLevel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    std::vector<eng::Ref<eng::Transform>> SpawnPoints;
    std::vector<eng::Ref<MedikitController>> MedikitList;
};
