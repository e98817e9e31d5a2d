#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class Text;
class Collider;
class Component;
class GameObject;
} // namespace eng

// What the older scene scripts share: who counts as the player, scene loads that never fail, sounds
// that may be missing and moves that set a position directly.
class LegacySceneFlow {
public:
    // Any collider on an object tagged "Player".
    [[nodiscard]] static bool IsPlayer(const eng::Collider& other);

    // Loads that build index, whatever the build holds there. When it holds no scene the caller stays
    // where it is; the first refusal of each script is logged (`warned` remembers it), later ones are quiet.
    static bool Load(eng::Component& who, int buildIndex, bool& warned);
    // The scene after the current one, through the scene's changer; refused the same way.
    static bool LoadNext(eng::Component& who, bool& warned);

    // Puts an object at a world position at once: no physics, no navigation.
    static void MoveTo(eng::GameObject& object, eng::vec3 position);
    static void Play(const eng::Ref<eng::AudioSource>& sound);

    // A routine for a sign: shows the text, and hides it again that many seconds of game time later.
    static eng::Routine ShowFor(eng::Ref<eng::Text> text, float seconds);
};
