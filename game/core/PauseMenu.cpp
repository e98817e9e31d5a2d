/*
 * Runs the pause panel: it stops and restores the world's time scale and carries the settings
 * controls to the preferences and managers. OnStart first shows the stored settings, then
 * subscribes the handlers, so filling in the controls does not call them. From then on a toggle
 * goes through its handler to a manager or straight to the preferences, while a slider drives the
 * touch camera directly. Pause and Resume share gameIsPaused and timeScaleAtPause, and OnDestroy
 * undoes the wiring.
 */
#include "game/core/PauseMenu.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ScreenShakeManager.h"
#include "game/core/TweenController.h"
#include "game/menus/SettingToggle.h"
#include "game/missions/MobileCameraDrag.h"

// Static, so the flag is shared by all panels and is not reset when one is destroyed.
bool PauseMenu::gameIsPaused = false;

namespace {
// Fixed four decimals keep the label steady: 0.3 gives "0.3000". A longer result is cut at 31
// characters rather than overrunning the buffer.
std::string F4(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", double(v));
    return buffer;
}
} // namespace

// The panel opens before the scene test, so in the arena it appears while time runs on and the
// flag stays untouched.
void PauseMenu::Pause() {
    if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(pauseMenuUI, true, 0.3f, 0.f);
    if (world().ActiveSceneBuildIndex() == kArenaBuildIndex) return;
    // A second Pause must not record the 0 written by the first. At scale 1.3, two Pauses in a row
    // still keep 1.3 for Resume.
    if (!gameIsPaused) timeScaleAtPause = world().time().timeScale;
    world().time().timeScale = 0.f;
    gameIsPaused = true;
}

// Without an earlier pause this only closes the panel and leaves the time scale alone.
void PauseMenu::Resume() {
    if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(pauseMenuUI, false, 0.3f, 0.f);
    if (world().ActiveSceneBuildIndex() == kArenaBuildIndex) return;
    // Gives back the scale of the moment of the pause rather than 1: a briefing's 0 or a slow scene's value.
    if (gameIsPaused) world().time().timeScale = timeScaleAtPause;
    gameIsPaused = false;
}

// On means a volume of 0.8 both here and where OnStart reads the setting back, so the two numbers
// must change together.
void PauseMenu::OnMusicChanged(bool isOn) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->SetMusicVolume(isOn ? 0.8f : 0.f);
    eng::Preferences::Shared().Save();
}

void PauseMenu::OnSoundChanged(bool isOn) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->SetSFXVolume(isOn ? 1.f : 0.f);
    eng::Preferences::Shared().Save();
}

// No manager is involved, so the preference is written here as the 1 or 0 that OnStart reads.
void PauseMenu::OnVibrationChanged(bool isOn) {
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt(VIBRATION_KEY, isOn ? 1 : 0);
    prefs.Save();
}

// Nothing is saved here because SetShake stores the preference itself; without a manager the
// change is dropped.
void PauseMenu::OnCameraShakeChanged(bool isOn) {
    if (ScreenShakeManager* s = ScreenShakeManager::Instance.Get()) s->SetShake(isOn);
}

void PauseMenu::OnStart() {
    // The listeners capture this reference and test it, so a call that comes after the panel has
    // gone does nothing.
    eng::Ref<PauseMenu> self = Self<PauseMenu>();
    if (eng::Button* b = HomeButton.Get()) b->onClick.AddListener([self] {
        if (self) self->world().LoadScene("Menu");   // the menu resets the time scale itself
    });
    for (eng::Button* b : {ResumeButton.Get(), CloseButton.Get()})
        if (b) b->onClick.AddListener([self] {
            if (self) self->Resume();
        });

    // Must precede the slider loop, which wires or locks each slider depending on whether a camera
    // was found.
    camDrag = world().FindObjectOfType<MobileCameraDrag>();

    auto& prefs = eng::Preferences::Shared();
    struct SliderBinding {
        eng::Slider* slider;
        const char* key;
        void (MobileCameraDrag::*setter)(float);
    };
    // Each row ties a slider to its preference key and camera setter, so one loop serves both
    // axes.
    for (auto [slider, key, setter] : {SliderBinding{SenXSlider.Get(), "CAM_SENS_X", &MobileCameraDrag::SetSensitivityX},
                                       SliderBinding{SenYSlider.Get(), "CAM_SENS_Y", &MobileCameraDrag::SetSensitivityY}}) {
        if (!slider) continue;
        // Shows 0.3 when nothing is stored, without raising a change.
        slider->SetValueWithoutNotify(prefs.GetFloat(key, 0.3f));
        if (camDrag) {
            slider->onValueChanged.AddListener([cam = camDrag, set = setter](float v) {
                if (cam) (cam.Get()->*set)(v);
            });
        } else {
            // With no touch camera to drive, the slider still shows the stored value but cannot be
            // moved.
            slider->interactable = false;
        }
    }

    // The exact comparison works because 0.8 is the value used for on; a stored 0.5 would show the
    // toggle as off.
    if (SettingToggle* t = MusicToggle.Get()) t->SetValue(prefs.GetFloat(MUSIC_KEY, 0.8f) == 0.8f, false);
    if (SettingToggle* t = SoundToggle.Get()) t->SetValue(prefs.GetFloat(SOUND_KEY, 1.f) == 1.f, false);
    if (SettingToggle* t = VibrationToggle.Get()) t->SetValue(prefs.GetInt(VIBRATION_KEY, 1) == 1, false);
    if (SettingToggle* t = CameraShakeToggle.Get()) t->SetValue(prefs.GetInt(SHAKE_KEY, 1) == 1, false);

    // Skips a toggle that is not set, and gathers the subscriptions in one set so that OnDestroy
    // can drop them together.
    auto bind = [&](eng::Ref<SettingToggle> toggle, void (PauseMenu::*handler)(bool)) {
        if (SettingToggle* t = toggle.Get()) toggleSubscriptions += t->OnValueChanged.Subscribe([self, handler](bool on) {
            if (PauseMenu* p = self.Get()) (p->*handler)(on);
        });
    };
    bind(MusicToggle, &PauseMenu::OnMusicChanged);
    bind(SoundToggle, &PauseMenu::OnSoundChanged);
    bind(VibrationToggle, &PauseMenu::OnVibrationChanged);
    bind(CameraShakeToggle, &PauseMenu::OnCameraShakeChanged);
}

void PauseMenu::OnUpdate() {
    if (world().GetModule<eng::Input>().GetKeyDown("Escape")) {
        if (gameIsPaused) Resume();
        else Pause();
    }
    // Read every frame, so the labels follow both dragging and the silent value set in OnStart.
    if (SenXSlider && sensitivityXText) sensitivityXText->text = F4(SenXSlider->Value());
    if (SenYSlider && sensitivityYText) sensitivityYText->text = F4(SenYSlider->Value());
}

// RemoveAllListeners empties the buttons completely, including listeners added elsewhere.
void PauseMenu::OnDestroy() {
    for (eng::Button* b : {HomeButton.Get(), ResumeButton.Get(), CloseButton.Get()})
        if (b) b->onClick.RemoveAllListeners();
    toggleSubscriptions.Clear();
}

// camDrag and timeScaleAtPause are not registered, as they are filled in at run time.
void PauseMenu::Register(eng::TypeRegistry& registry) {
    registry.Add<PauseMenu>("PauseMenu")
        .Field("pauseMenuUI", &PauseMenu::pauseMenuUI)
        .Field("SenXSlider", &PauseMenu::SenXSlider)
        .Field("SenYSlider", &PauseMenu::SenYSlider)
        .Field("sensitivityXText", &PauseMenu::sensitivityXText)
        .Field("sensitivityYText", &PauseMenu::sensitivityYText)
        .Field("HomeButton", &PauseMenu::HomeButton)
        .Field("ResumeButton", &PauseMenu::ResumeButton)
        .Field("CloseButton", &PauseMenu::CloseButton)
        .Field("MusicToggle", &PauseMenu::MusicToggle)
        .Field("SoundToggle", &PauseMenu::SoundToggle)
        .Field("VibrationToggle", &PauseMenu::VibrationToggle)
        .Field("CameraShakeToggle", &PauseMenu::CameraShakeToggle)
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("OnMusicChanged", &PauseMenu::OnMusicChanged)
        .Method("OnSoundChanged", &PauseMenu::OnSoundChanged)
        .Method("OnVibrationChanged", &PauseMenu::OnVibrationChanged)
        .Method("OnCameraShakeChanged", &PauseMenu::OnCameraShakeChanged);
}
