#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A camera that keeps a fixed offset from the older hero without turning.
class SimpleCameraFollow final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef character;

private:
    void OnUpdate() override;
};
