#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng
class Level13Controller;

// A piece of the bomb of level 13: the player picks it up once and the mission counts it.
class DinamitaController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<::Level13Controller> level13Controller;
    eng::Ref<eng::AudioSource> levantar;            // keep it off the piece: the piece goes at once

    bool hasBeenCollected = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
