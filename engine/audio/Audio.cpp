/*
 * Keeps the volume state of a world and feeds its enabled sources to a backend. Mixer states are
 * built on first use from an asset or the built-in default, and the setters then change only the
 * current values, leaving the defaults for a later clear. Each frame Run advances the sources in
 * the input phase; in the render phase it gathers their voices, scaled by mixer group and listener
 * volume, and submits them.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Audio::Audio(World& world) : Module(world), backend_(std::make_unique<SilentAudioBackend>()) {}
Audio::~Audio() = default;

// Keeps backend_ non-null at all times, which Backend() and Submit rely on when they dereference
// it unchecked. The previous backend is destroyed here.
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void Audio::SetListenerVolume(float volume) {
    // std::clamp would let NaN through, and it would then spread into the gain of every unmuted
    // source.
    if (!std::isfinite(volume)) {
        Log::Warning("Audio: refused a non-finite listener volume");
        return;
    }
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
}

// The returned pointer stays valid as more mixers are added, because map nodes do not move.
Audio::MixerState* Audio::Mixer(std::string_view name) {
    if (auto it = mixers_.find(name); it != mixers_.end()) return &it->second;
    MixerState state;
    if (auto settings = Assets::Find<AudioMixerSettings>(name)) {
        state.defaults = settings->parameters;
    } else if (name == AudioMixer::kDefault) {
        state.defaults = {{"Master", 0.f}, {"Music", 0.f}, {"Sound", 0.f}};
    } else {
        // Only the message is limited to once. The failure is not cached, so a mixer asset that
        // appears later is still found.
        if (!reported_[std::string(name)]) Log::Error("Audio: no mixer \"", name, "\"");
        reported_[std::string(name)] = true;
        return nullptr;
    }
    state.values = state.defaults;
    return &mixers_.emplace(std::string(name), std::move(state)).first->second;
}

bool Audio::SetMixerFloat(std::string_view mixer, std::string_view parameter, float decibels) {
    MixerState* m = Mixer(mixer);
    if (!m) return false;
    auto it = m->values.find(parameter);
    if (it == m->values.end()) {
        Log::Warning("Audio: mixer \"", mixer, "\" exposes no parameter \"", parameter, "\"");
        return false;
    }
    // Infinities need no refusal: the clamp below turns minus infinity into kSilentDb.
    if (std::isnan(decibels)) {
        Log::Warning("Audio: refused NaN for \"", parameter, "\"");
        return false;
    }
    it->second = std::clamp(decibels, AudioMixer::kSilentDb, AudioMixer::kMaxDb);
    return true;
}

bool Audio::GetMixerFloat(std::string_view mixer, std::string_view parameter, float& decibels) {
    MixerState* m = Mixer(mixer);
    if (!m) return false;
    auto it = m->values.find(parameter);
    if (it == m->values.end()) return false;
    decibels = it->second;
    return true;
}

bool Audio::ClearMixerFloat(std::string_view mixer, std::string_view parameter) {
    MixerState* m = Mixer(mixer);
    if (!m) return false;
    auto it = m->values.find(parameter);
    if (it == m->values.end()) return false;
    // The lookup cannot miss, since values starts as a copy of defaults and no key is added to
    // either afterwards.
    it->second = m->defaults.find(parameter)->second;
    return true;
}

float Audio::GroupGain(std::string_view mixer, std::string_view parameter) {
    if (parameter.empty()) return 1.f;
    float db = 0.f;
    if (!GetMixerFloat(mixer, parameter, db)) {
        std::string key = std::string(mixer) + "/" + std::string(parameter);
        if (!reported_[key]) Log::Warning("Audio: no mixer parameter ", key, " for a source's output");
        reported_[key] = true;
        // Full gain keeps a source with a mistyped output audible.
        return 1.f;
    }
    return AudioMixer::DecibelsToLinear(db);
}

void Audio::Run(Phase phase) {
    if (phase == Phase::Input) {
        float dt = world_.time().unscaledDeltaTime;
        world_.ForEachObjectOfType<AudioSource>([dt](AudioSource& src) {
            if (src.Enabled()) src.Advance(dt);
        });
    } else if (phase == Phase::Render) {
        Submit();
    }
}

void Audio::Submit() {
    std::vector<AudioVoice>& voices = voices_;
    // Clearing keeps the capacity, so the buffer is reused between frames.
    voices.clear();
    world_.ForEachObjectOfType<AudioSource>([&](AudioSource& src) {
        if (!src.Enabled()) return;
        // Muted sources are still collected, with gain 0. Otherwise the factors multiply: group
        // 0.5 and listener 0.5 give 0.25.
        float gain = src.mute ? 0.f : GroupGain(src.mixer.Name(), src.output) * listenerVolume_;
        src.CollectVoices(gain, voices);
    });
    // Submitted even when empty, which is how the backend learns that the last voice stopped.
    backend_->Submit(voices);
}

} // namespace eng
