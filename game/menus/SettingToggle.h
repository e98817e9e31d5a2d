#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
class Image;
}

// The on/off switch of both settings screens: a click flips it and slides the knob across.
class SettingToggle final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Event<bool> OnValueChanged;

    // scene data
    bool isOn = true;
    eng::ObjectRef Handler;             // the knob
    eng::Ref<eng::Image> HandlerImage;
    std::string OffSprite, OnSprite;    // sprite names
    float offHorizontalPos = -68.6f;    // UI units
    float onHorizontalPos = 68.6f;

    void SetValue(bool value, bool notify);
    void Toggle();
    [[nodiscard]] bool IsOn() const { return isOn; }
    void RefreshUI(bool animate);

private:
    void OnCreate() override;
};
