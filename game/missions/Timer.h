#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
}

// The level's elapsed-time clock, shown as mm:ss.
class Timer final : public eng::Component {
public:
    eng::Ref<eng::Text> TimeText;
    float timer = 0.f;   // s of game time

private:
    void OnUpdate() override;
};
