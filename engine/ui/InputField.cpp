/*
 * Holds the text and focus of an entry field. Typing, deleting and setting text from code go
 * through Set, which cuts to the limit, refreshes the visuals and then notifies. Focus is recorded
 * both here and in the UI module, so activation and deactivation update the two together.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/ui/UiModule.h"

namespace eng {

namespace {
// Cuts to a number of characters, never inside a UTF-8 sequence.
std::string Limit(std::string_view s, int limit) {
    if (limit <= 0) return std::string(s);
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < limit) {
        // Takes a lead byte, then its continuation bytes: with a limit of 2, "aéb" keeps three
        // bytes, "aé".
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++count;
    }
    return std::string(s.substr(0, i));
}
} // namespace

void InputField::OnCreate() {
    text_ = Limit(text_, characterLimit);
    UpdateVisuals();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::Set(std::string_view text, bool notify) {
    std::string limited = Limit(text, characterLimit);
    // Compared after cutting, so typing into a full field raises no event.
    if (limited == text_) return;
    text_ = std::move(limited);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateVisuals() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    world().GetModule<UiModule>().SetFocus(Self<InputField>());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a nested call from SetFocus or a listener returns early and onEndEdit is
    // not raised twice.
    focused_ = false;
    if (UiModule* ui = world().FindModule<UiModule>(); ui && ui->Focused().Get() == this) ui->SetFocus({});
    onEndEdit.Invoke(text_);
}

void InputField::Append(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    // Steps back to the lead byte: for "aé" end goes from 2 to 1, leaving "a".
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    SetText(std::string_view(text_).substr(0, end));
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

} // namespace eng
