/*
 * Applies the saved volumes to the mixer at start and stores each new one. The first instance
 * survives scene loads; a later one marks itself as a copy, is destroyed, and skips OnStart so
 * that it leaves the mixer alone.
 */
#include "game/core/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"

eng::Ref<AudioManager> AudioManager::Instance;

void AudioManager::OnCreate() {
    if (Instance) {
        isCopy = true;
        world().Destroy(Object());
        return;
    }
    Instance = Self<AudioManager>();
    world().DontDestroyOnLoad(Object());
}

void AudioManager::OnStart() {
    if (isCopy) return;
    SetMusicVolume(GetSavedMusicVolume());
    SetSFXVolume(GetSavedSFXVolume());
}

float AudioManager::GetSavedMusicVolume() const { return eng::Preferences::Shared().GetFloat("SET_MUSIC", 0.8f); }
float AudioManager::GetSavedSFXVolume() const { return eng::Preferences::Shared().GetFloat("SET_SOUND", 1.f); }

float AudioManager::ToDecibels(float value, float cap) {
    // std::clamp would pass NaN through, so it is turned into 0 first. The floor of 0.0001 keeps
    // log10 away from 0, where it is minus infinity.
    if (std::isnan(value)) value = 0.f;
    return 20.f * std::log10(std::clamp(value, 0.0001f, cap));
}

void AudioManager::SetMusicVolume(float value) {
    SetParameter("Music", ToDecibels(value, 0.8f));
    // The value is stored unclamped: 1.0 is saved as 1.0 though the mixer gets the level for 0.8.
    eng::Preferences::Shared().SetFloat("SET_MUSIC", value);
}

void AudioManager::SetSFXVolume(float value) {
    SetParameter("Sound", ToDecibels(value, 1.f));
    eng::Preferences::Shared().SetFloat("SET_SOUND", value);
}

void AudioManager::SetParameter(const char* name, float decibels) { audioMixer.SetFloat(name, decibels); }

void AudioManager::Register(eng::TypeRegistry& registry) {
    registry.Add<AudioManager>("AudioManager")
        .Field("audioMixer", &AudioManager::audioMixer)
        .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
        .Method("SetSFXVolume", &AudioManager::SetSFXVolume);
}
