#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng

// The older wheel animation: plays "rueda2" every frame the avatar drives.
class rueda2Controllador final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Animator> anim;

private:
    void OnUpdate() override;
};
