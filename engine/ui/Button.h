#pragma once
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A clickable control: raises onClick when clicked while interactable.
class Button final : public Selectable, public PointerClickHandler {
public:
    // scene data
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // A click from code or a script, with the same gate as a pointer click; false when refused.
    bool Press();
};

} // namespace eng
