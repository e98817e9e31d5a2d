#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
}
class Movement;

// The money text of the base chapter; a hundred collected counts as the hundred-peso note.
class PlataController final : public eng::Component {
public:
    eng::ObjectRef obj;   // the hero's object
    eng::Ref<eng::Text> plataCartel;

private:
    void OnStart() override;
    void OnUpdate() override;
    eng::Ref<Movement> controller;
};
