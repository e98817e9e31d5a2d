#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A doorway of the older chapters into the next scene of the build.
class CargarSiguienteEscena final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnTriggerEnter(eng::Collider& other) override;
    bool warned = false;
};
