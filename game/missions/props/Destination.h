#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class ParticleSystem;
class TypeRegistry;
} // namespace eng
class LevelTutorController;

// The tutorial's finish: fireworks on every arrival; the tutorial itself decides whether it is won.
class Destination final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<LevelTutorController> levelTutorController;
    eng::Ref<eng::ParticleSystem> FireWorkFX;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
