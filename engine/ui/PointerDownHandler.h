#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// A component that wants presses on its object or its children (the first such object up the tree wins).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

} // namespace eng
