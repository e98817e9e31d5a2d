#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
class Text;
}

// Development control: the mouse wheel steps the time scale by 0.1 (physics step with it).
class AdjustTimeScale final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Text> timeScaleText;   // scene data

private:
    void OnUpdate() override;
    void OnApplicationQuit() override;
};
