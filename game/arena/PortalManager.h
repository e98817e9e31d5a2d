#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class TypeRegistry;
}
class teleporter;

// The arena's portals, for a bot that has lost its way to its target.
class PortalManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static eng::Ref<PortalManager> Instance;

    std::vector<eng::Ref<teleporter>> portals;

    // The portal nearest to the position (the earlier one on a tie); empty without any.
    [[nodiscard]] eng::Ref<teleporter> GetBestPortal(eng::vec3 position) const;

private:
    void OnCreate() override;
};
