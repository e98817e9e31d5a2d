#pragma once
#include "engine/core/Component.h"
#include "engine/ui/DragHandler.h"

class LevelSelectUI;
namespace eng {
class TypeRegistry;
}

// Tells the level list when a finger drag of it starts and ends, so a selection does not fight the drag.
class ScrollRectDragListener final : public eng::Component, public eng::DragHandler {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<LevelSelectUI> levelUI;

    void OnBeginDrag(const eng::PointerEventData& data) override;
    void OnEndDrag(const eng::PointerEventData& data) override;
};
