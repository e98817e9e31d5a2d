#pragma once
#include "engine/core/Component.h"

// A scene that plays a little fast: time scale 1.3 from its first frame.
class SceneSpeed final : public eng::Component {
private:
    void OnStart() override;
};
