#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng
class MovementSombrero;

// The lift to the rooftop of the hat chapter: whoever steps on it, it is the hat hero who goes up.
class teleporterBossMotocierra final : public eng::Component {
public:
    static constexpr eng::vec3 kDestination{-80.56f, 50.37f, -100.23f};
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;                       // the hat hero's object
    eng::Ref<MovementSombrero> hector;        // fetched from obj on the first frame
    eng::Ref<eng::AudioSource> sonidotp;

private:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
