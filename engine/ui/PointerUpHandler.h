#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Hears the release of a press that its object took.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

} // namespace eng
