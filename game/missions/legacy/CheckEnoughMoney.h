#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A money gate: the player who has gathered 100 dollars goes on to the next scene of the build.
class CheckEnoughMoney final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnTriggerEnter(eng::Collider& other) override;
    bool warned = false;
};
