#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// A two-way portal: each use sends the player to the other end, whichever gate he walked into.
class teleporterbossmotocierra2 final : public eng::Component {
public:
    static constexpr eng::vec3 kOut{84.92f, 50.04f, 48.08f};
    static constexpr eng::vec3 kBack{-33.5f, 49.81f, 32.9f};
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> sonidotp;
    bool tp = false;   // the last use went out

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
