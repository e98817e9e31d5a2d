/*
 * Ties one slider to the listener volume: the start loads the stored value into it, ChangeVolume
 * applies its value to the sound, and Save stores it as a separate step.
 */
#include "game/core/VolumMaster.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Slider.h"

void VolumMaster::OnStart() {
    auto& prefs = eng::Preferences::Shared();
    // A first run has no stored value, so full volume is written before the read below, whose own
    // fallback of 0 would mean silence.
    if (!prefs.HasKey("musicVolume")) prefs.SetFloat("musicVolume", 1.f);
    if (eng::Slider* s = volumeSlider.Get()) s->SetValue(prefs.GetFloat("musicVolume", 0.f));
}

void VolumMaster::ChangeVolume() {
    if (eng::Slider* s = volumeSlider.Get()) eng::AudioListener::SetVolume(s->Value());
}

void VolumMaster::Save() {
    if (eng::Slider* s = volumeSlider.Get()) eng::Preferences::Shared().SetFloat("musicVolume", s->Value());
}

void VolumMaster::Register(eng::TypeRegistry& registry) {
    registry.Add<VolumMaster>("VolumMaster")
        .Field("volumeSlider", &VolumMaster::volumeSlider)
        .Method("ChangeVolume", &VolumMaster::ChangeVolume)
        .Method("Save", &VolumMaster::Save);
}
