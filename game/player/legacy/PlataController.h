#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class Movement;

// The money text of the base chapter; a hundred collected counts as the hundred-peso note.
class PlataController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;   // the hero's object
    eng::Ref<eng::Text> plataCartel;

private:
    void OnStart() override;
    void OnUpdate() override;
    eng::Ref<Movement> controller;
};
