/*
 * Forwards the global volume to the current world's Audio module; without a current world, reads
 * give 1 and writes are dropped.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace eng {

float AudioListener::Volume() {
    World* w = World::Current();
    return w ? w->GetModule<Audio>().ListenerVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
    if (World* w = World::Current()) w->GetModule<Audio>().SetListenerVolume(volume);
}

} // namespace eng
