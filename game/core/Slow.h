#pragma once
#include "engine/core/Component.h"

// A scene that plays a little slow: time scale 0.7 from its first frame.
class Slow final : public eng::Component {
private:
    void OnStart() override;
};
