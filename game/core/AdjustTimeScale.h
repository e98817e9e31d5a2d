#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
}

// Development control: the mouse wheel steps the time scale by 0.1 (physics step with it).
class AdjustTimeScale final : public eng::Component {
public:
    eng::Ref<eng::Text> timeScaleText;   // scene data

private:
    void OnUpdate() override;
    void OnApplicationQuit() override;
};
