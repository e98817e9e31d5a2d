#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A spawned body part that clears itself away.
class ParteArribaNPC final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

protected:
    void OnCreate() override;
};
