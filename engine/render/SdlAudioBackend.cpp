/*
 * Mixes the submitted voices into the sound device's stream. The game thread hands over the full
 * set of voices through Submit, while SDL's thread calls Mix to fill buffers and move the play
 * positions on; one mutex guards the voice map between them. Open must succeed before anything is
 * heard.
 */
#include "engine/render/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {

struct SdlAudioBackend::Impl {
    struct Playing {
        std::shared_ptr<const AudioClip> clip;
        uint32_t serial = 0;
        double position = 0.0;   // s into the clip
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
    };

    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    int rate = 48000;
    int channels = 1;
    std::mutex mutex;                       // the device thread mixes while the game submits
    std::map<uint64_t, Playing> voices;

    static void Callback(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->Mix(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
    }

    void Mix(float* out, size_t samples) {
        std::lock_guard lock(mutex);
        // A frame is one sample per channel: 8192 bytes are 2048 floats, or 1024 stereo frames.
        size_t frames = samples / size_t(channels);
        const double step = 1.0 / double(rate);
        for (size_t f = 0; f < frames; ++f) {
            float sum = 0.f;
            for (auto& [_, v] : voices) {
                // Also keeps the fmod below from dividing by a zero length.
                if (!v.clip || v.clip->length <= 0.f) continue;
                double t = v.position;
                if (v.loop) t = std::fmod(t, double(v.clip->length));
                if (t < double(v.clip->length)) sum += v.clip->SampleAt(t) * v.volume;
                // Pitch is playback speed: at 2, each frame moves the position by 2 / rate
                // seconds. A voice past its end adds nothing but stays in the map until a Submit
                // leaves it out.
                v.position += step * double(v.pitch);
            }
            // Loud voices can add up beyond the float range of -1 to 1.
            sum = std::clamp(sum, -1.f, 1.f);
            for (int c = 0; c < channels; ++c) out[f * size_t(channels) + size_t(c)] = sum;
        }
    }
};

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The device goes first: its callback uses impl_, which must outlive it.
    if (impl_->device) SDL_CloseAudioDevice(impl_->device);
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    Impl& a = *impl_;
    if (a.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no sound system (", SDL_GetError(), "); playing silently");
        return false;
    }
    a.subsystem = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = &a;
    // Rate and channel count may differ from the request, but the format may not, so Mix can rely
    // on floats.
    a.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!a.device) {
        Log::Info("Audio: no output device (", SDL_GetError(), "); playing silently");
        return false;
    }
    a.rate = have.freq > 0 ? have.freq : 48000;
    a.channels = have.channels > 0 ? have.channels : 1;
    // SDL opens devices paused. Starting only now lets the callback see the final rate and
    // channels.
    SDL_PauseAudioDevice(a.device, 0);
    return true;
}

void SdlAudioBackend::Submit(const std::vector<AudioVoice>& voices) {
    Impl& a = *impl_;
    std::lock_guard lock(a.mutex);
    // Built afresh, so a voice missing from the list stops.
    std::map<uint64_t, Impl::Playing> next;
    for (const AudioVoice& v : voices) {
        Impl::Playing p;
        auto it = a.voices.find(v.id);
        // Same id, serial and clip means the sound is still running, so the mixed position is kept
        // and v.time ignored; a new serial starts at v.time.
        bool continues = it != a.voices.end() && it->second.serial == v.serial && it->second.clip == v.clip;
        p.position = continues ? it->second.position : double(v.time);
        p.clip = v.clip;
        p.serial = v.serial;
        p.volume = std::clamp(v.volume, 0.f, 1.f);
        // Negative pitch becomes 0, which holds the position still instead of playing backward.
        p.pitch = std::max(v.pitch, 0.f);
        p.loop = v.loop;
        // For a repeated id the first entry wins.
        next.emplace(v.id, std::move(p));
    }
    a.voices = std::move(next);
}

} // namespace eng
