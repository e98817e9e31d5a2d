#pragma once
#include "engine/core/Component.h"

namespace eng {

// Base of the controls: they react only while interactable, and while no canvas group above says no.
class Selectable : public Component {
public:
    // scene data
    bool interactable = true;

    [[nodiscard]] bool IsInteractable() const;
};

} // namespace eng
