#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class TypeRegistry;
}
class SusLanzaAutos;

// Holds the car thrower's scale every frame: nothing once it has thrown itself (lanzado), its shown
// scale otherwise.
class DesaparecerAuto final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::vec3 shownScale{0.00602f, 0.005714285f, 0.005714285f};   // scene data: the model's own units

private:
    void OnCreate() override;
    void OnUpdate() override;

    eng::Ref<SusLanzaAutos> thrower;
};
