#pragma once
// A sound as a resource. There is no recorded art yet: a clip is a generated tone, described in
// content/audio/<Name>.json as {"frequency": 440, "duration": 0.25, "waveform": "sine", "volume": 0.8}
// (waveform: sine, square, triangle, saw, noise; frequency in Hz, duration in s, volume 0..1).
// A name with no file gets a short tone of its own, so a scene never lacks a sound.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"

namespace eng {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

class AudioClip {
public:
    std::string name;
    float frequency = 440.f;   // Hz
    float length = 0.25f;      // s
    Waveform waveform = Waveform::Sine;
    float volume = 0.8f;       // peak amplitude, 0..1

    // The tone at t seconds (0 outside the clip), with 5 ms fades so it starts and stops without a click.
    [[nodiscard]] float SampleAt(double t) const;

    [[nodiscard]] static std::shared_ptr<AudioClip> FromJson(const Json& j, std::string& error);
    // The clip of that name, or a generated tone that is always the same for the same name.
    [[nodiscard]] static std::shared_ptr<const AudioClip> FindOrGenerate(std::string_view name);
};

// Scene data names a clip: "clip": "Jump" (null for none).
template <> struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static constexpr const char* kKind = "audio clip";
    static bool Read(const Json& j, std::shared_ptr<const AudioClip>& out, FieldReadContext& ctx);
    static Json Write(const std::shared_ptr<const AudioClip>& v, const FieldWriteContext&);
};

} // namespace eng
