#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng

// The level's elapsed-time clock, shown as mm:ss.
class Timer final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Text> TimeText;
    float timer = 0.f;   // s of game time

private:
    void OnUpdate() override;
};
