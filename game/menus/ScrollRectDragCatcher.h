#pragma once
#include "engine/core/Component.h"
#include "engine/ui/DragHandler.h"

class LevelSelectUI;
namespace eng {
class TypeRegistry;
}

// Stops the level list dead when a finger drag starts: a drag always wins over an automatic scroll.
class ScrollRectDragCatcher final : public eng::Component, public eng::DragHandler {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<LevelSelectUI> levelUI;

    void OnBeginDrag(const eng::PointerEventData& data) override;
};
