#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
class Image;
}

// One tab button of the shop popup: three images that swap between their on and off faces. Its click
// comes from the Button on the same object.
class ShopToggle final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Image> ToggleName, ToggleButtonImage, ToggleIcon;
    std::string ToggleNameOnSprite, ToggleButtonImageOnSprite, ToggleIconOnSprite;
    std::string ToggleNameOffSprite, ToggleButtonImageOffSprite, ToggleIconOffSprite;

    eng::Event<eng::Ref<ShopToggle>> OnClicked;

    void SetStatus(bool isOn);

private:
    void OnCreate() override;
    void OnDestroy() override;
};
