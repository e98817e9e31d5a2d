#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class MovementMotocierra;

// The fuel text of the chainsaw chapter.
class NaftaCartel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;   // the hero's object
    eng::Ref<eng::Text> motocartel;

private:
    void OnStart() override;
    void OnUpdate() override;
    eng::Ref<MovementMotocierra> controller;
};
