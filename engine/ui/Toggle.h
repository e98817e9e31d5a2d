#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class ToggleGroup;

// An on/off control; a click flips it. In a group, turning one on turns the others off, and the one
// that is on stays on when clicked unless the group allows switching off.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    // scene data
    Ref<Graphic> graphic;        // the check mark, shown while on
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);                 // notifies when it changes
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& data) override;

private:
    void OnCreate() override;
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
};

} // namespace eng
