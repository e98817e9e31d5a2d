#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng

// The "survive" sign at the start of a survival level: shown for its first 7 s of game time.
class SurviveCartel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kShowTime = 7.f;   // s

    eng::Ref<eng::Text> cartelSurvive;        // scene data

private:
    void OnStart() override;
    eng::Routine ShowSign();
};
