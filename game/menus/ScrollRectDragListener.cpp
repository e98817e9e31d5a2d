/*
 * Relays the start and end of a drag to the LevelSelectUI methods of the same names; pointer data
 * is dropped, and an unset levelUI makes both calls do nothing.
 */
#include "game/menus/ScrollRectDragListener.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/LevelSelectUI.h"

void ScrollRectDragListener::Register(eng::TypeRegistry& registry) {
    registry.Add<ScrollRectDragListener>("ScrollRectDragListener").Field("levelUI", &ScrollRectDragListener::levelUI);
}

void ScrollRectDragListener::OnBeginDrag(const eng::PointerEventData&) {
    if (LevelSelectUI* list = levelUI.Get()) list->OnBeginDrag();
}

void ScrollRectDragListener::OnEndDrag(const eng::PointerEventData&) {
    if (LevelSelectUI* list = levelUI.Get()) list->OnEndDrag();
}
