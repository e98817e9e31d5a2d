/*
 * Plays sounds on objects that do not depend on their owner and schedules the removal of those
 * objects. The PlayDetached pair moves the sound's own object out of its parent, while PlayCopyOf
 * leaves the original alone and plays a new instance.
 */
#include "game/core/DetachedSound.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace game {
namespace {
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);

// The clip runs on the real clock and the destroy on game time; a pitch below 1 stretches the clip.
float ClipLength(const eng::AudioSource& sound) {
    // A 2 s clip at pitch 0.5 lasts 4 s. The floor of 0.01 keeps the division finite for a zero or
    // negative pitch.
    return sound.clip ? sound.clip->length / std::max(sound.pitch, 0.01f) : 0.f;
}

void Start(eng::GameObject& object, eng::AudioSource& sound, float lifetime) {
    // Object and source are switched on before Play, as either may have been off.
    object.SetActive(true);
    sound.SetEnabled(true);
    sound.Play();
    object.world().Destroy(object.Self(), lifetime);
}
} // namespace

void PlayDetached(eng::AudioSource& sound, float lifetime) {
    eng::GameObject& object = sound.gameObject();
    object.transform().SetParent(nullptr);
    Start(object, sound, lifetime);
}

void PlayDetached(eng::AudioSource& sound) { PlayDetached(sound, ClipLength(sound)); }

void PlayCopyOf(const eng::AudioSource& sound, eng::vec3 at) {
    eng::World& world = sound.world();
    eng::ObjectRef copy = world.Instantiate(sound.Object(), at, kUnrotated);
    if (!copy) return;
    if (auto played = copy->GetComponent<eng::AudioSource>()) Start(*copy, *played, ClipLength(*played));
}

} // namespace game
