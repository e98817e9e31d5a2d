#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}


// Routes the music and sound settings to the mixer's decibel parameters "Music" and "Sound".
class AudioManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<AudioManager> Instance;

    // scene data: the game's mixer, exposing "Music" and "Sound"
    eng::AudioMixer audioMixer;

    [[nodiscard]] float GetSavedMusicVolume() const;
    [[nodiscard]] float GetSavedSFXVolume() const;
    void SetMusicVolume(float value);
    void SetSFXVolume(float value);

    // 20 log10(clamp(value, 0.0001, cap)): on -1.9382 dB for music (cap 0.8), 0 dB for sound, off -80 dB.
    [[nodiscard]] static float ToDecibels(float value, float cap);

private:
    void OnCreate() override;
    void OnStart() override;
    void SetParameter(const char* name, float decibels);
    bool isCopy = false;
};
