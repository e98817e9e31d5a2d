#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

// A cart that can be blown up: it is swapped for its wreck.
class PanchoCarroController final : public eng::Component {
public:
    eng::Prefab carrito;   // the wreck

    void DestruirCarro();

private:
    bool destroyed = false;
};
