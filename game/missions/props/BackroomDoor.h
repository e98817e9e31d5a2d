#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class ParticleSystem;
class TypeRegistry;
} // namespace eng
class BackroomController;

// The way out of the labyrinth: whatever of the player's layer gets there wins, once, with fireworks.
class BackroomDoor final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<::BackroomController> BackroomController;
    eng::Ref<eng::ParticleSystem> FireworkFX;

    bool hadWon = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
