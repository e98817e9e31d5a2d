#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng
class AutoAtaque;

// The player's missile against the attacking car: 20 off the car's health on a "Shootable" collider.
class MisilesAuto final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;                       // the car's object
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> explosion;
    eng::Ref<AutoAtaque> autoAtaque;          // fetched from obj on start

protected:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
