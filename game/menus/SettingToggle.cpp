/*
 * Holds one boolean and draws it as a knob position and sprite. Clicks enter through Toggle, which
 * slides the knob, and code enters through SetValue, which snaps it; both change isOn before
 * RefreshUI reads it and before listeners hear of it.
 */
#include "game/menus/SettingToggle.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void SettingToggle::OnCreate() {
    // Matches the knob to the scene's isOn at once, with no slide and no event.
    RefreshUI(false);
    if (auto b = GetComponent<eng::Button>()) {
        eng::Ref<SettingToggle> self = Self<SettingToggle>();
        b->onClick.AddListener([self] {
            if (self) self->Toggle();
        });
    }
}

// Passing notify as false lets a caller load a stored value without triggering the listeners.
void SettingToggle::SetValue(bool value, bool notify) {
    isOn = value;
    RefreshUI(false);
    if (notify) OnValueChanged.Raise(isOn);
}

void SettingToggle::Toggle() {
    isOn = !isOn;
    RefreshUI(true);
    if (OnValueChanged.HasListeners()) OnValueChanged.Raise(isOn);
}

void SettingToggle::RefreshUI(bool animate) {
    if (eng::Image* img = HandlerImage.Get()) img->sprite = isOn ? OnSprite : OffSprite;
    eng::GameObject* knob = Handler.Get();
    eng::RectTransform* rect = knob ? eng::RectTransform::Of(*knob) : nullptr;
    if (!rect) return;
    const float x = isOn ? onHorizontalPos : offHorizontalPos;
    auto& tweens = world().GetModule<eng::Tweens>();
    // Stops a slide still in progress before either branch; otherwise a quick second click or a
    // snap would compete with the old tween over the same position.
    tweens.Kill(eng::TweenTarget(*rect));
    if (animate) tweens.AnchorPosX(*rect, x, 0.2f).SetEase(eng::Ease::OutBack).SetUnscaled();   // slides while paused
    else rect->anchoredPosition.x = x;
}

void SettingToggle::Register(eng::TypeRegistry& registry) {
    registry.Add<SettingToggle>("SettingToggle")
        .Field("isOn", &SettingToggle::isOn)
        .Field("Handler", &SettingToggle::Handler)
        .Field("HandlerImage", &SettingToggle::HandlerImage)
        .Field("OffSprite", &SettingToggle::OffSprite)
        .Field("OnSprite", &SettingToggle::OnSprite)
        .Field("offHorizontalPos", &SettingToggle::offHorizontalPos)
        .Field("onHorizontalPos", &SettingToggle::onHorizontalPos)
        .Method("Toggle", &SettingToggle::Toggle);
}
