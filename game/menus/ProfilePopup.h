#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
class Button;
class InputField;
class Text;
}

// The player's display name: the first one is free, every later change costs a rewarded advert, and
// the arena asks for one before the first match.
class ProfilePopup final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kMaxNameLength = 10;   // UTF-16 units

    // scene data
    eng::Ref<eng::InputField> inputField;
    eng::Ref<eng::Button> confirmButton, watchAdToChangeNameButton, closeButton;
    eng::Ref<eng::Text> currentNameText;   // the name shown on the menu
    eng::Ref<eng::Text> warningText;
    eng::ObjectRef FindMatchPanel;
    bool IsGoingToPVP = false;             // set by the menu's arena button

    void OnNameChanged(std::string value);
    void OnClickConfirm();
    void OnClickWatchAd();
    void OnClickClose();

    // UTF-16 units of a UTF-8 text, as the name limit counts them.
    [[nodiscard]] static int NameLength(const std::string& utf8);

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetButtonsInteractable(bool interactable);
    void ApplyName(const std::string& name);
    void Hide();
};
