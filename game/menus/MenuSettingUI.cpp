/*
 * Ties four setting switches, a close button and a consent button to the stored preferences and
 * the managers that apply them. On start the switches are first set from the preferences and only
 * then subscribed, so loading cannot fire the handlers. After that each flip goes to its handler:
 * music and sound through the audio manager, shake through the shake manager, vibration straight
 * into the preferences.
 */
#include "game/menus/MenuSettingUI.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/ScreenShakeManager.h"
#include "game/core/TweenController.h"
#include "game/menus/SettingToggle.h"
#include "game/services/TolvoBridge.h"

void MenuSettingUI::OnStart() {
    // The listeners hold this reference and test it before use, so a click after the component is
    // gone does nothing.
    eng::Ref<MenuSettingUI> self = Self<MenuSettingUI>();
    if (eng::Button* close = CloseButton.Get()) close->onClick.AddListener([self] {
        if (!self) return;
        if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(self->Object(), false, 0.3f, 0.f);
    });
    if (eng::Button* consent = GDPRButton.Get()) consent->onClick.AddListener([self] {
        if (!self) return;
        self->LoadAndShowCmpFlow();
        eng::Log::Info("GDPR");
    });

    // "On" is exactly the value the switch writes; anything else stored reads as off.
    auto& prefs = eng::Preferences::Shared();
    // A missing key reads as the on value, so a first run starts with all four switches on; a
    // stored music volume of 0.5 shows as off.
    if (SettingToggle* t = MusicToggle.Get()) t->SetValue(prefs.GetFloat(MUSIC_KEY, 0.8f) == 0.8f, false);
    if (SettingToggle* t = SoundToggle.Get()) t->SetValue(prefs.GetFloat(SOUND_KEY, 1.f) == 1.f, false);
    if (SettingToggle* t = VibrationToggle.Get()) t->SetValue(prefs.GetInt(VIBRATION_KEY, 1) == 1, false);
    if (SettingToggle* t = CameraShakeToggle.Get()) t->SetValue(prefs.GetInt(SHAKE_KEY, 1) == 1, false);

    // Takes a member function pointer so that one lambda serves all four switches. The
    // subscriptions gather in one set that OnDestroy clears, and an unset toggle is skipped.
    auto bind = [&](eng::Ref<SettingToggle> toggle, void (MenuSettingUI::*handler)(bool)) {
        if (SettingToggle* t = toggle.Get()) toggleSubscriptions += t->OnValueChanged.Subscribe([self, handler](bool on) {
            if (MenuSettingUI* m = self.Get()) (m->*handler)(on);
        });
    };
    bind(MusicToggle, &MenuSettingUI::OnMusicChanged);
    bind(SoundToggle, &MenuSettingUI::OnSoundChanged);
    bind(VibrationToggle, &MenuSettingUI::OnVibrationChanged);
    bind(CameraShakeToggle, &MenuSettingUI::OnCameraShakeChanged);

    // Read once at start: with no bridge, or a flag that is set only later, the button stays
    // hidden for this popup.
    const bool consentAsked = game::TolvoBridge::instance && game::TolvoBridge::instance->isHaveGDPR;
    if (eng::Button* consent = GDPRButton.Get()) consent->gameObject().SetActive(consentAsked);
}

void MenuSettingUI::OnDestroy() {
    toggleSubscriptions.Clear();
    // Removes every listener on both buttons, including any added by other code.
    for (eng::Button* b : {CloseButton.Get(), GDPRButton.Get()})
        if (b) b->onClick.RemoveAllListeners();
}

// The on volume must stay equal to the 0.8 that OnStart compares with, or the switch would come
// back as off.
void MenuSettingUI::OnMusicChanged(bool isOn) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->SetMusicVolume(isOn ? 0.8f : 0.f);
    eng::Preferences::Shared().Save();
}

void MenuSettingUI::OnSoundChanged(bool isOn) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->SetSFXVolume(isOn ? 1.f : 0.f);
    eng::Preferences::Shared().Save();
}

void MenuSettingUI::OnVibrationChanged(bool isOn) {
    auto& prefs = eng::Preferences::Shared();
    // Written as exactly 1 or 0, since OnStart takes only 1 as on.
    prefs.SetInt(VIBRATION_KEY, isOn ? 1 : 0);
    prefs.Save();
}

void MenuSettingUI::OnCameraShakeChanged(bool isOn) {
    if (ScreenShakeManager* s = ScreenShakeManager::Instance.Get()) s->SetShake(isOn);
}

void MenuSettingUI::LoadAndShowCmpFlow() {
    // The simulated mediation service has no consent form of its own yet; the call is kept for the binding.
    eng::Log::Info("Mediation consent flow requested; the mediation service offers none in this build");
}

void MenuSettingUI::Register(eng::TypeRegistry& registry) {
    // The same list stands in RegisterMenuGameTypes, so a new field or method goes in both.
    registry.Add<MenuSettingUI>("MenuSettingUI")
        .Field("CloseButton", &MenuSettingUI::CloseButton)
        .Field("MusicToggle", &MenuSettingUI::MusicToggle)
        .Field("SoundToggle", &MenuSettingUI::SoundToggle)
        .Field("VibrationToggle", &MenuSettingUI::VibrationToggle)
        .Field("CameraShakeToggle", &MenuSettingUI::CameraShakeToggle)
        .Field("GDPRButton", &MenuSettingUI::GDPRButton)
        .Method("OnMusicChanged", &MenuSettingUI::OnMusicChanged)
        .Method("OnSoundChanged", &MenuSettingUI::OnSoundChanged)
        .Method("OnVibrationChanged", &MenuSettingUI::OnVibrationChanged)
        .Method("OnCameraShakeChanged", &MenuSettingUI::OnCameraShakeChanged)
        .Method("LoadAndShowCmpFlow", &MenuSettingUI::LoadAndShowCmpFlow)
        .Method("OnCornfirmAds", &MenuSettingUI::OnCornfirmAds);
}
