#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/BuildIndex.h"

namespace eng {
class TypeRegistry;
class Button;
class Slider;
class Text;
}
class MobileCameraDrag;
class SettingToggle;

// The in-level pause panel and settings screen, and the global pause flag.
class PauseMenu final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static bool gameIsPaused;
    static constexpr const char* MUSIC_KEY = "SET_MUSIC";
    static constexpr const char* SOUND_KEY = "SET_SOUND";
    static constexpr const char* VIBRATION_KEY = "SET_VIBRATION";
    static constexpr const char* SHAKE_KEY = "SET_SHAKE";
    static constexpr int kArenaBuildIndex = build_index::kArena;   // the arena never pauses

    // scene data
    eng::ObjectRef pauseMenuUI;
    eng::Ref<eng::Slider> SenXSlider, SenYSlider;
    eng::Ref<eng::Text> sensitivityXText, sensitivityYText;
    eng::Ref<eng::Button> HomeButton, ResumeButton, CloseButton;
    eng::Ref<SettingToggle> MusicToggle, SoundToggle, VibrationToggle, CameraShakeToggle;

    // The scene's touch camera belongs to the level HUD; found by its type when the panel starts.
    eng::Ref<MobileCameraDrag> camDrag;

    void Pause();
    void Resume();
    void OnMusicChanged(bool isOn);
    void OnSoundChanged(bool isOn);
    void OnVibrationChanged(bool isOn);
    void OnCameraShakeChanged(bool isOn);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    float timeScaleAtPause = 1.f;   // what Resume gives back (a briefing's 0, a slow-motion scene's value)
    eng::SubscriptionSet toggleSubscriptions;
};
