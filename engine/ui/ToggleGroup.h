#pragma once
#include "engine/core/Component.h"

namespace eng {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    // scene data
    bool allowSwitchOff = false;

    // Called by a toggle of the group that turned on: turns the others off (they notify).
    void NotifyToggleOn(Toggle& toggle);
    [[nodiscard]] bool AnyTogglesOn() const;
};

} // namespace eng
