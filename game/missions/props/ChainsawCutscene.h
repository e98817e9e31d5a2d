#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng
class Level16Controller;

// The goal of level 16: whatever enters it wins the level; the level's controller wins once.
class ChainsawCutscene final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data; on the chainsaw Miguel leaves behind, which is made in play, it is the level's own
    eng::Ref<::Level16Controller> Level16Controller;

private:
    void OnCreate() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
