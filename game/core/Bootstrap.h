#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A start scene that skips the services: loads the menu at once.
class Bootstrap final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnStart() override;
};
