#pragma once
// A mixer with exposed volume parameters in decibels. Mixers are described in
// content/mixers/<Name>.json as {"parameters": {"Music": 0, "Sound": 0}} (dB); the built-in mixer
// "Master" exposes "Master", "Music" and "Sound". An AudioMixer value is a handle by name: its values
// live in the current world's Audio module.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"

namespace eng {

struct AudioMixerSettings {
    std::map<std::string, float, std::less<>> parameters;   // name -> default dB
};

class AudioMixer {
public:
    static constexpr const char* kDefault = "Master";
    static constexpr float kSilentDb = -80.f;   // at or below: silence
    static constexpr float kMaxDb = 20.f;

    AudioMixer() = default;
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] const std::string& Name() const { return name_; }

    // false (logged) for a parameter the mixer does not expose; values are clamped to -80..20 dB
    bool SetFloat(std::string_view parameter, float decibels) const;
    bool GetFloat(std::string_view parameter, float& decibels) const;
    bool ClearFloat(std::string_view parameter) const;   // back to the default

    [[nodiscard]] static float DecibelsToLinear(float decibels);
    [[nodiscard]] static float LinearToDecibels(float linear);

    bool operator==(const AudioMixer&) const = default;

private:
    std::string name_ = kDefault;
};

// Scene data names a mixer: "audioMixer": "Master".
template <> struct FieldCodec<AudioMixer> {
    static constexpr const char* kKind = "audio mixer";
    static bool Read(const Json& j, AudioMixer& out, FieldReadContext& ctx);
    static Json Write(const AudioMixer& v, const FieldWriteContext&) { return Json(v.Name()); }
};

} // namespace eng
