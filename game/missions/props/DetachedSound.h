#pragma once
#include "engine/core/Handle.h"

namespace eng {
class AudioSource;
}

// A sound that must outlive the object it sits on (a claim jingle, a death cry): it is taken off its
// parent, played, and its own object removed once the clip has played out.
class DetachedSound {
public:
    static void Play(const eng::Ref<eng::AudioSource>& sound);
};
