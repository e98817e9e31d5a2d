#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// An older level button bound to a fixed build index.
class Level2Load final : public eng::Component {
public:
    static constexpr int kBuildIndex = 10;
    static void Register(eng::TypeRegistry& registry);

    void loadLevel();   // button

private:
    bool warned = false;
};
