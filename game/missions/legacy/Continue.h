#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The older continue button: back to the build index stored under "lastScene" (0 when absent). A stored
// index that holds no scene counts as absent.
class Continue final : public eng::Component {
public:
    static constexpr const char* kLastSceneKey = "lastScene";
    static void Register(eng::TypeRegistry& registry);

    void ContinueLevel();   // button

private:
    bool warned = false;
};
