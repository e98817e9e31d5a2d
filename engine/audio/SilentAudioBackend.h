#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays nothing and keeps the last frame's voices for tests and headless runs.
class SilentAudioBackend final : public AudioBackend {
public:
    [[nodiscard]] const char* Name() const override { return "silent"; }
    void Submit(const std::vector<AudioVoice>& voices) override {
        voices_ = voices;
        ++submits_;
    }
    [[nodiscard]] const std::vector<AudioVoice>& Voices() const { return voices_; }
    [[nodiscard]] long Submits() const { return submits_; }

private:
    std::vector<AudioVoice> voices_;
    long submits_ = 0;
};

} // namespace eng
