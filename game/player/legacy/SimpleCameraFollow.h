#pragma once
#include "engine/core/Component.h"

// A camera that keeps a fixed offset from the older hero without turning.
class SimpleCameraFollow final : public eng::Component {
public:
    eng::ObjectRef character;

private:
    void OnUpdate() override;
};
