#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays the audio module's voices on the default SDL output device: each voice keeps its own play
// position between frames (so the sound does not stutter at the frame rate) and jumps only when its
// playback restarts.
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    // false, logged, when there is no output device; the backend then stays quiet
    bool Open();
    [[nodiscard]] const char* Name() const override { return "sdl"; }
    void Submit(const std::vector<AudioVoice>& voices) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
