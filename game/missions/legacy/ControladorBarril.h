#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A barrel tower that the explosions reach; it stands whatever hits it.
class ControladorBarril final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    void DestruirTorre() {}
};
