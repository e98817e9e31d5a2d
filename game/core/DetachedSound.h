#pragma once
#include "engine/core/Math.h"

namespace eng {
class AudioSource;
}

namespace game {
// Plays a sound whose owner is about to go (a missile that explodes, a soldier that dies, a claimed
// pickup): its object leaves its parent and is switched on, so the sound outlives the owner, and is
// removed lifetime seconds later.
void PlayDetached(eng::AudioSource& sound, float lifetime);
// The same, for as long as its clip lasts at the sound's pitch.
void PlayDetached(eng::AudioSource& sound);
// Plays a copy of the sound's object at the point; the copy goes when its clip ends.
void PlayCopyOf(const eng::AudioSource& sound, eng::vec3 at);
} // namespace game
