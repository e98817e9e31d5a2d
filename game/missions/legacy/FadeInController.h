#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng

// Starts a chapter with its fade from black.
class FadeInController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Animator> animation;

private:
    void OnStart() override;
};
