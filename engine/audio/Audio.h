#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Module.h"

namespace eng {

// The world's sound: mixer values, the listener volume and the backend. Sources advance on real time
// at the start of each frame (sound goes on while the game is paused) and the audible voices reach the
// backend at the end of it.
class Audio final : public Module {
public:
    explicit Audio(World& world);
    ~Audio() override;

    // nullptr puts the silent backend back
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& Backend() { return *backend_; }

    // listener volume, 0..1, over everything
    [[nodiscard]] float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // mixers by name (see AudioMixer)
    bool SetMixerFloat(std::string_view mixer, std::string_view parameter, float decibels);
    bool GetMixerFloat(std::string_view mixer, std::string_view parameter, float& decibels);
    bool ClearMixerFloat(std::string_view mixer, std::string_view parameter);
    // linear gain of a mixer parameter; 1 for an empty parameter name, and for an unknown one (logged once)
    [[nodiscard]] float GroupGain(std::string_view mixer, std::string_view parameter);

    void Run(Phase phase) override;

private:
    struct MixerState {
        std::map<std::string, float, std::less<>> defaults, values;
    };
    MixerState* Mixer(std::string_view name);   // nullptr (logged) for an unknown mixer
    void Submit();

    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1.f;
    std::map<std::string, MixerState, std::less<>> mixers_;
    std::map<std::string, bool, std::less<>> reported_;
    std::vector<AudioVoice> voices_;   // the frame's voices, kept for the next frame
};

} // namespace eng
