#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SettingToggle;
namespace eng {
class TypeRegistry;
class Button;
}

// The main menu's settings popup: the same four switches as the pause panel, plus the privacy entry
// when the consent service asked for one.
class MenuSettingUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr const char* MUSIC_KEY = "SET_MUSIC";
    static constexpr const char* SOUND_KEY = "SET_SOUND";
    static constexpr const char* VIBRATION_KEY = "SET_VIBRATION";
    static constexpr const char* SHAKE_KEY = "SET_SHAKE";

    // scene data
    eng::Ref<eng::Button> CloseButton;
    eng::Ref<SettingToggle> MusicToggle, SoundToggle, VibrationToggle, CameraShakeToggle;
    eng::Ref<eng::Button> GDPRButton;

    // switch handlers
    void OnMusicChanged(bool isOn);
    void OnSoundChanged(bool isOn);
    void OnVibrationChanged(bool isOn);
    void OnCameraShakeChanged(bool isOn);

    // privacy entry
    void LoadAndShowCmpFlow();
    void OnCornfirmAds() { LoadAndShowCmpFlow(); }

private:
    void OnStart() override;
    void OnDestroy() override;

    eng::SubscriptionSet toggleSubscriptions;
};
