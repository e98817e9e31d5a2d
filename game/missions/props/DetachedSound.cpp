#include "game/missions/props/DetachedSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

void DetachedSound::Play(const eng::Ref<eng::AudioSource>& sound) {
    eng::AudioSource* source = sound.Get();
    if (!source) return;
    eng::GameObject& object = source->gameObject();
    object.transform().SetParent(nullptr);
    object.SetActive(true);
    source->SetEnabled(true);
    source->Play();
    // The clip runs on the real clock and the destroy on game time; a pitch below 1 stretches the clip.
    const float length = source->clip ? source->clip->length / std::max(source->pitch, 0.01f) : 0.f;
    object.world().Destroy(object.Self(), length);
}
