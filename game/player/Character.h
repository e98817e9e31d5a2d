#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class SkinnedMeshRenderer;
class Transform;
class TypeRegistry;
} // namespace eng

// The root component of a character skin template: its renderers and the hat and clock mounts.
class Character final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // template data
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinnedMeshRenderer;
    eng::Ref<eng::Transform> HatPos, ClockPos;

    [[nodiscard]] eng::Ref<eng::Transform> GetHatPos() const { return HatPos; }
    [[nodiscard]] eng::Ref<eng::Transform> GetClockPos() const { return ClockPos; }
};
