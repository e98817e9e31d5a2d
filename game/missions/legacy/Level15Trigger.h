#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The exit of a level that leads into the next scene of the build.
class Level15Trigger final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnTriggerEnter(eng::Collider& other) override;
    bool warned = false;
};
