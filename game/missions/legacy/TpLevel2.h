#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A portal to the build index set on it.
class TpLevel2 final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    int LevelIndex = 0;

private:
    void OnTriggerEnter(eng::Collider& other) override;
    bool warned = false;
};
