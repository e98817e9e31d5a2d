#include "game/core/DetachedSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace game {

void PlayDetached(eng::AudioSource& sound, float lifetime) {
    eng::GameObject& object = sound.gameObject();
    object.transform().SetParent(nullptr);
    object.SetActive(true);
    sound.SetEnabled(true);
    sound.Play();
    sound.world().Destroy(object.Self(), lifetime);
}

void PlayDetached(eng::AudioSource& sound) { PlayDetached(sound, sound.clip ? sound.clip->length : 0.f); }

} // namespace game
