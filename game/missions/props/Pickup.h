#pragma once
#include "engine/core/Handle.h"

namespace eng {
class AudioSource;
class Collider;
class Component;
} // namespace eng
class PlayerController;

// What every level pickup shares: it answers an object tagged "Player" that carries a player controller
// (anything else touching it leaves it in place), it acts once (two colliders of one player entering in
// one step claim it once), and once claimed it plays its detached sound and removes its own object.
class Pickup {
public:
    // The toucher's controller, or nullptr when it is no player or the pickup was claimed already.
    [[nodiscard]] static PlayerController* Claimant(const eng::Collider& other, bool claimed);
    // Marks it claimed, plays the sound detached (when there is one) and destroys the pickup's object.
    static void Consume(eng::Component& pickup, bool& claimed, const eng::Ref<eng::AudioSource>& sound = {});
};
