/*
 * Plays a sound on an object of its own, either the original cut loose from its parent or a fresh
 * copy, and books that object's destruction by the clip's length.
 */
#include "game/bosses/DetachedSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace {
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);

// A source with no clip counts as 0 s, so its object goes without delay.
float ClipLength(const eng::AudioSource& sound) { return sound.clip ? sound.clip->length : 0.f; }

void Start(eng::GameObject& object, eng::AudioSource& sound) {
    object.SetActive(true);
    sound.SetEnabled(true);
    sound.Play();
    object.world().Destroy(object.Self(), ClipLength(sound));
}
} // namespace

void PlayDetached(eng::AudioSource& sound) {
    eng::GameObject& object = sound.gameObject();
    // Done first, so that an inactive or destroyed parent cannot silence the sound.
    object.transform().SetParent(nullptr, true);
    Start(object, sound);
}

void PlayCopyOf(const eng::AudioSource& sound, eng::vec3 at) {
    eng::World& world = sound.world();
    eng::ObjectRef copy = world.Instantiate(sound.Object(), at, kUnrotated);
    if (!copy) return;
    if (auto played = copy->GetComponent<eng::AudioSource>()) Start(*copy, *played);
}
