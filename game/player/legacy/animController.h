#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng

// The ring finger of the older hero: every left click plays "DedoRing", paused or not.
class animController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Animator> anim;   // taken from the object when unset

private:
    void OnStart() override;
    void OnUpdate() override;
};
