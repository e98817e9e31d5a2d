#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// One sound that is audible right now, as the Audio module hands it over once per frame.
struct AudioVoice {
    uint64_t id = 0;          // stable while the same playback goes on
    uint32_t serial = 0;      // changes when the playback restarts (Play again): jump to `time`
    std::shared_ptr<const AudioClip> clip;
    float time = 0.f;         // s into the clip at this frame
    float volume = 1.f;       // 0..1: source volume x mixer group x listener, mute applied
    float pitch = 1.f;        // playback rate
    bool loop = false;
};

// Where the sound goes. The silent backend (the default) only records; the window build plugs in a
// device backend that mixes the voices' samples.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual const char* Name() const = 0;
    // Called at the end of every frame with every audible voice; a voice missing from the list stopped.
    virtual void Submit(const std::vector<AudioVoice>& voices) = 0;
};

} // namespace eng
