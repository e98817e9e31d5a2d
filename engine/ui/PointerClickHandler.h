#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// A press and release over the same object, without a drag that some other object took.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

} // namespace eng
