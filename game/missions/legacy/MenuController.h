#pragma once
#include "engine/core/Component.h"

namespace eng {
class Canvas;
class TypeRegistry;
} // namespace eng

// Hides a chapter's on-screen controls while the game is paused.
class MenuController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Canvas> canva;

private:
    void OnUpdate() override;
};
