/*
 * Passes a mixer handle's parameter calls to the current world's Audio module under the handle's
 * name, so equal names share values. Without a current world those calls return false. The rest
 * converts between decibels and linear gain and reads a mixer name from scene data.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
Audio* CurrentAudio() {
    World* w = World::Current();
    return w ? &w->GetModule<Audio>() : nullptr;
}
} // namespace

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) const {
    Audio* audio = CurrentAudio();
    return audio && audio->SetMixerFloat(name_, parameter, decibels);
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    Audio* audio = CurrentAudio();
    return audio && audio->GetMixerFloat(name_, parameter, decibels);
}

bool AudioMixer::ClearFloat(std::string_view parameter) const {
    Audio* audio = CurrentAudio();
    return audio && audio->ClearMixerFloat(name_, parameter);
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // The negated test sends NaN to silence too.
    if (!(decibels > kSilentDb)) return 0.f;
    // Twenty dB is a factor of ten: -20 gives 0.1, 0 gives 1, and 20 or more gives 10.
    return std::pow(10.f, std::min(decibels, kMaxDb) / 20.f);
}

float AudioMixer::LinearToDecibels(float linear) {
    if (!(linear > 0.f)) return kSilentDb;
    return std::max(kSilentDb, 20.f * std::log10(linear));
}

bool FieldCodec<AudioMixer>::Read(const Json& j, AudioMixer& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out = AudioMixer();
        return true;
    }
    if (!j.is_string()) {
        ExpectedError(ctx, "a mixer name", j);
        return false;
    }
    std::string name = j.get<std::string>();
    // The built-in name needs no settings asset; other names must be registered before the data
    // that uses them is read.
    if (name != AudioMixer::kDefault && !Assets::Find<AudioMixerSettings>(name)) {
        ctx.Error("no audio mixer \"" + name + "\"");
        return false;
    }
    out = AudioMixer(name);
    return true;
}

} // namespace eng
