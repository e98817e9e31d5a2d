#pragma once
#include "engine/core/Component.h"

namespace game {

// Hides its background object whenever it is enabled.
class HiddenBanner final : public eng::Component {
public:
    eng::ObjectRef bg;

private:
    void OnEnable() override;
};

} // namespace game
