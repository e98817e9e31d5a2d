/*
 * Describes sounds as formulas instead of recorded samples: SampleAt computes the value at any
 * time from waveform, frequency, length and volume. Clips come from JSON or, for names without an
 * asset, are generated from a hash of the name. The field codec stores just the name and goes
 * through the same lookup when reading, so a generated clip survives a save and reload.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/Assets.h"

namespace eng {

namespace {
// Length of the ramp at both ends of a clip, which avoids a click where the wave would start or
// stop abruptly.
constexpr double kFade = 0.005;   // s

// Depends on the bytes alone, with unsigned wraparound, so a name gives the same tone on every
// run; std::hash does not promise that.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

std::optional<Waveform> WaveformNamed(const std::string& s) {
    if (s == "sine") return Waveform::Sine;
    if (s == "square") return Waveform::Square;
    if (s == "triangle") return Waveform::Triangle;
    if (s == "saw") return Waveform::Saw;
    if (s == "noise") return Waveform::Noise;
    return std::nullopt;
}
} // namespace

float AudioClip::SampleAt(double t) const {
    if (t < 0.0 || t >= double(length)) return 0.f;
    double phase = t * double(frequency);
    // Keeps the fraction of the current cycle, in [0, 1). At 220 Hz and t = 0.0125 s, 2.75 cycles
    // become 0.75, where square gives -1, triangle 0 and saw 0.5.
    phase -= std::floor(phase);
    float v = 0.f;
    switch (waveform) {
    case Waveform::Sine: v = float(std::sin(2.0 * 3.14159265358979323846 * phase)); break;
    case Waveform::Square: v = phase < 0.5 ? 1.f : -1.f; break;
    case Waveform::Triangle: v = float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); break;
    case Waveform::Saw: v = float(2.0 * phase - 1.0); break;
    case Waveform::Noise: {
        // white noise from the sample's index: the same clip sounds the same every time
        uint32_t n = uint32_t(int64_t(t * 44100.0)) * 2654435761u;
        n ^= n >> 15;
        // Maps the low 16 bits to -1..1: 0 gives -1 and 65535 gives 1. The frequency plays no part
        // in noise.
        v = float(n & 0xffff) / 32767.5f - 1.f;
        break;
    }
    }
    // The smallest factor wins: t = 0.001 s gives 0.2. A clip shorter than twice kFade never
    // reaches full volume; one of 0.004 s peaks at 0.4.
    double fade = std::min({1.0, t / kFade, (double(length) - t) / kFade});
    return v * volume * float(fade);
}

// Missing keys keep the clip's defaults. The comma in the failing returns sets error first and
// then yields nullptr. The name is not read from the JSON.
std::shared_ptr<AudioClip> AudioClip::FromJson(const Json& j, std::string& error) {
    if (!j.is_object()) return error = "expected an object", nullptr;
    auto clip = std::make_shared<AudioClip>();
    if (j.contains("frequency")) {
        // The type test must come first, because get<float> throws on a value such as a string.
        if (!j["frequency"].is_number() || !(j["frequency"].get<float>() > 0.f)) return error = "\"frequency\" must be > 0 (Hz)", nullptr;
        clip->frequency = j["frequency"].get<float>();
    }
    if (j.contains("duration")) {
        if (!j["duration"].is_number() || !(j["duration"].get<float>() > 0.f)) return error = "\"duration\" must be > 0 (s)", nullptr;
        clip->length = j["duration"].get<float>();
    }
    if (j.contains("waveform")) {
        auto w = j["waveform"].is_string() ? WaveformNamed(j["waveform"].get<std::string>()) : std::nullopt;
        if (!w) return error = "\"waveform\" must be sine, square, triangle, saw or noise", nullptr;
        clip->waveform = *w;
    }
    if (j.contains("volume")) {
        if (!j["volume"].is_number() || j["volume"].get<float>() < 0.f || j["volume"].get<float>() > 1.f)
            return error = "\"volume\" must be 0..1", nullptr;
        clip->volume = j["volume"].get<float>();
    }
    return clip;
}

// A generated clip is not stored, so two calls with one unknown name return different objects that
// sound the same.
std::shared_ptr<const AudioClip> AudioClip::FindOrGenerate(std::string_view name) {
    if (auto found = Assets::Find<AudioClip>(name)) return found;
    auto clip = std::make_shared<AudioClip>();
    uint32_t h = Hash(name);
    clip->name = std::string(name);
    // Gives 220 to 879 Hz: a hash of 1000 leaves 340, hence 560 Hz.
    clip->frequency = 220.f + float(h % 660u);
    clip->length = 0.3f;
    return clip;
}

// Null is a valid "no clip", while an empty string is an error and leaves out untouched. An
// unknown name succeeds with a generated clip.
bool FieldCodec<std::shared_ptr<const AudioClip>>::Read(const Json& j, std::shared_ptr<const AudioClip>& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string() || j.get<std::string>().empty()) {
        ExpectedError(ctx, "a clip name", j);
        return false;
    }
    out = AudioClip::FindOrGenerate(j.get<std::string>());
    return true;
}

Json FieldCodec<std::shared_ptr<const AudioClip>>::Write(const std::shared_ptr<const AudioClip>& v, const FieldWriteContext&) {
    return v ? Json(v->name) : Json(nullptr);
}

} // namespace eng
