/*
 * Makes the audio components known to the type registry and teaches the content system two kinds
 * of JSON. An "audio" entry becomes a clip asset and a "mixers" entry a settings asset, both
 * stored under the entry's name. A loader that refuses its input returns false before anything is
 * added.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterAudioTypes() {
    auto& r = TypeRegistry::Global();
    // These strings are the names the registry knows the fields by, so renaming one breaks data
    // that uses it.
    r.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mixer", &AudioSource::mixer)
        .Field("output", &AudioSource::output)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    r.Add<AudioListener>("AudioListener");

    Content::AddKind("audio", [](const std::string& name, const Json& value, std::string& error) {
        auto clip = AudioClip::FromJson(value, error);
        if (!clip) return false;
        // FromJson is not given the name, so it is set here, before the clip is moved into the
        // assets.
        clip->name = name;
        Assets::Add<AudioClip>(name, std::move(clip));
        return true;
    });
    Content::AddKind("mixers", [](const std::string& name, const Json& value, std::string& error) {
        // The order matters: indexing a const object needs the key to be there.
        if (!value.is_object() || !value.contains("parameters") || !value["parameters"].is_object()) {
            error = "expected {\"parameters\": {\"Name\": dB, ...}}";
            return false;
        }
        // Filled in full before it is added, so one bad parameter cannot leave a half-read mixer
        // behind.
        auto settings = std::make_shared<AudioMixerSettings>();
        for (auto& [param, db] : value["parameters"].items()) {
            if (!db.is_number()) {
                error = "parameter \"" + param + "\" must be a number (dB)";
                return false;
            }
            settings->parameters[param] = db.get<float>();
        }
        Assets::Add<AudioMixerSettings>(name, std::move(settings));
        return true;
    });
}

} // namespace eng
