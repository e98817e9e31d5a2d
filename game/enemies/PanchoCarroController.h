#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}

// A cart that can be blown up: it is swapped for its wreck.
class PanchoCarroController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab carrito;   // the wreck

    void DestruirCarro();

private:
    bool destroyed = false;
};
