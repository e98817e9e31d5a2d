#pragma once
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A single-line text entry. A click focuses it; typed text reaches the focused field through the UI
// module (the window feeds it); submitting or clicking elsewhere ends the edit.
class InputField final : public Selectable, public PointerClickHandler {
public:
    // scene data
    Ref<Text> textComponent;                  // shows the text
    Ref<Graphic> placeholder;                 // shown while the text is empty
    int characterLimit = 0;                   // 0: no limit
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    [[nodiscard]] const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);      // cut to the limit; notifies on change
    void SetTextWithoutNotify(std::string_view text);

    // editing
    [[nodiscard]] bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();              // ends the edit (onEndEdit) when it was focused
    void Append(std::string_view typed);      // at the end; ignored unless focused and interactable
    void Backspace();                         // one character (UTF-8 aware)

    void OnPointerClick(const PointerEventData& data) override;

private:
    friend void RegisterUiTypes();
    void LoadText(std::string text) { text_ = std::move(text); }   // scene data
    void OnCreate() override;
    void OnDisable() override;
    void Set(std::string_view text, bool notify);
    void UpdateVisuals();

    std::string text_;
    bool focused_ = false;
};

void RegisterUiTypes();

} // namespace eng
