#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// Hides its background object whenever it is enabled.
class HiddenBanner final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef bg;

private:
    void OnEnable() override;
};

} // namespace game
