#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A scene that plays a little slow: time scale 0.7 from its first frame.
class Slow final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnStart() override;
};
