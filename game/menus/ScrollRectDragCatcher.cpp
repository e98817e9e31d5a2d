/*
 * Forwards the start of a drag to LevelSelectUI::HardStopScrollRect, ignoring the pointer data,
 * and does nothing when levelUI is unset.
 */
#include "game/menus/ScrollRectDragCatcher.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/LevelSelectUI.h"

void ScrollRectDragCatcher::Register(eng::TypeRegistry& registry) {
    registry.Add<ScrollRectDragCatcher>("ScrollRectDragCatcher").Field("levelUI", &ScrollRectDragCatcher::levelUI);
}

void ScrollRectDragCatcher::OnBeginDrag(const eng::PointerEventData&) {
    if (LevelSelectUI* list = levelUI.Get()) list->HardStopScrollRect();
}
