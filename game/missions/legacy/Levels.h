#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A chapter button: loads the build index set on it.
class Levels final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    int idScene = 0;

    void LoadLevels();   // button

private:
    bool warned = false;
};
