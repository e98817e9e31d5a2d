#pragma once

namespace eng {
class AudioSource;
}

namespace game {

// Plays a sound whose owner is about to go (a missile that explodes, a soldier that dies): its object
// leaves its parent and is switched on, so the sound outlives the owner, and is removed lifetime seconds
// later.
void PlayDetached(eng::AudioSource& sound, float lifetime);
// The same, for as long as its clip lasts.
void PlayDetached(eng::AudioSource& sound);

} // namespace game
