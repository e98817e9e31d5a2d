#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A side door of the older game that leads to a fixed build index.
class Backroomstp final : public eng::Component {
public:
    static constexpr int kBuildIndex = 19;
    static void Register(eng::TypeRegistry& registry);

private:
    void OnTriggerEnter(eng::Collider& other) override;
    bool warned = false;
};
