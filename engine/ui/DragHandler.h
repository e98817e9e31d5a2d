#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Drags of a pointer pressed on this object or its children, once it moved past the drag threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace eng
