#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng

// A sign of the older chapters, shown from the first frame for a while.
class Cartel18 final : public eng::Component {
public:
    static constexpr float kShowTime = 15.f;   // s of game time
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Text> cartel;

private:
    void OnStart() override;
};
