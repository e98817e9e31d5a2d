#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The older home button: back to the start scene.
class GoBackMenu final : public eng::Component {
public:
    static constexpr int kBuildIndex = 0;
    static void Register(eng::TypeRegistry& registry);

    void loadLevel();   // button

private:
    bool warned = false;
};
