#pragma once
#include "engine/core/Component.h"

// A spawned body part that clears itself away.
class ParteArribaNPC final : public eng::Component {
protected:
    void OnCreate() override;
};
