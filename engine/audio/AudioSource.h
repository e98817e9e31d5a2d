#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

// Plays a clip on its object. Time runs on the real clock; a finished clip that does not loop stops.
// Enabling the source plays it when playOnAwake is set; disabling it stops it.
class AudioSource final : public Component {
public:
    // scene data
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f;          // 0..1
    float pitch = 1.f;           // playback rate, >= 0
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    AudioMixer mixer;            // whose parameter `output` scales this source
    std::string output;          // the mixer parameter (group), e.g. "Music" or "Sound"; empty: none

    void Play();                                   // from the start, also when already playing
    void PlayDelayed(float seconds);               // real seconds from now
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.f);   // on top, no restart
    void Stop();                                   // the clip and every one-shot
    void Pause();
    void UnPause();
    [[nodiscard]] bool IsPlaying() const;          // also while a delayed start is pending
    [[nodiscard]] bool IsPaused() const { return state_ == State::Paused; }
    [[nodiscard]] float Time() const { return time_; }   // s into the clip
    void SetTime(float seconds);

    // the Audio module's calls
    void Advance(float dt);
    void CollectVoices(float gain, std::vector<AudioVoice>& out) const;

private:
    enum class State { Stopped, Delayed, Playing, Paused };
    struct Shot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        float time;
        uint64_t id;
    };
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    float time_ = 0.f;
    float delay_ = 0.f;
    uint32_t serial_ = 0;
    std::vector<Shot> shots_;
};

} // namespace eng
