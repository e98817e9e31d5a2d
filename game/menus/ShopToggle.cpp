/*
 * Turns a click on the object's Button into an OnClicked event carrying this tab, and swaps the
 * three images when told to. It does not select itself: a listener such as ShopPanelUI decides and
 * answers with SetStatus.
 */
#include "game/menus/ShopToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ShopToggle::OnCreate() {
    eng::Ref<eng::Button> button = GetComponent<eng::Button>();
    // Without a Button the tab can still change its faces, but it will not raise OnClicked.
    if (!button) {
        eng::Log::Warning("ShopToggle: ", gameObject().Path(), " has no Button to raise its click");
        return;
    }
    eng::Ref<ShopToggle> self = Self<ShopToggle>();
    // Passes itself along, so one handler can serve several tabs and tell them apart.
    button->onClick.AddListener([self] {
        if (self) self->OnClicked.Raise(self);
    });
}

// Removes all of the Button's click listeners, not just the one added in OnCreate.
void ShopToggle::OnDestroy() {
    if (eng::Button* button = GetComponent<eng::Button>().Get()) button->onClick.RemoveAllListeners();
}

// Changes sprites only: it keeps no on/off state and raises no event, so calling it from a click
// handler cannot loop back. An unset image is skipped.
void ShopToggle::SetStatus(bool isOn) {
    auto face = [](const eng::Ref<eng::Image>& image, const std::string& sprite) {
        if (eng::Image* i = image.Get()) i->sprite = sprite;
    };
    face(ToggleName, isOn ? ToggleNameOnSprite : ToggleNameOffSprite);
    face(ToggleButtonImage, isOn ? ToggleButtonImageOnSprite : ToggleButtonImageOffSprite);
    face(ToggleIcon, isOn ? ToggleIconOnSprite : ToggleIconOffSprite);
}

void ShopToggle::Register(eng::TypeRegistry& registry) {
    registry.Add<ShopToggle>("ShopToggle")
        .Field("ToggleName", &ShopToggle::ToggleName)
        .Field("ToggleButtonImage", &ShopToggle::ToggleButtonImage)
        .Field("ToggleIcon", &ShopToggle::ToggleIcon)
        .Field("ToggleNameOnSprite", &ShopToggle::ToggleNameOnSprite)
        .Field("ToggleButtonImageOnSprite", &ShopToggle::ToggleButtonImageOnSprite)
        .Field("ToggleIconOnSprite", &ShopToggle::ToggleIconOnSprite)
        .Field("ToggleNameOffSprite", &ShopToggle::ToggleNameOffSprite)
        .Field("ToggleButtonImageOffSprite", &ShopToggle::ToggleButtonImageOffSprite)
        .Field("ToggleIconOffSprite", &ShopToggle::ToggleIconOffSprite)
        .Method("SetStatus", &ShopToggle::SetStatus);
}
