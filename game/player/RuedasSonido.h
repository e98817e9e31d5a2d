#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The older wheel sound: its source is on exactly while W or S is held and the game runs.
class RuedasSonido final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> rueda;

private:
    void OnUpdate() override;
};
