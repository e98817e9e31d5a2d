#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A scene that plays a little fast: time scale 1.3 from its first frame.
class SceneSpeed final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnStart() override;
};
