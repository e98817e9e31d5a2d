#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}

// Sits on a child of the chainsaw grunt and drops its fuel can where the child is.
class InstanciadorNafta final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab dropeable;

    void InstanciarObjeto();
};
