#pragma once
// Sounds that outlive the body that made them.
#include "engine/core/Math.h"

namespace eng {
class AudioSource;
}

// Unhooks the sound's object from its parent, switches it on and plays it; it goes when its clip ends.
void PlayDetached(eng::AudioSource& sound);
// Plays a copy of the sound's object at the point; the copy goes when its clip ends.
void PlayCopyOf(const eng::AudioSource& sound, eng::vec3 at);
