/*
 * Declares a button component with a fixed target scene and its own record of a refused load.
 */
#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The older title's play button.
class Menu final : public eng::Component {
public:
    static constexpr int kBuildIndex = 9;
    static void Register(eng::TypeRegistry& registry);

    void PlayGame();   // button

private:
    bool warned = false;
};
