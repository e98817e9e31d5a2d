#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}

// Drops the lower half of a body cut in two, lying down.
class InstanciaPartesAbajo final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab piernas;

    eng::ObjectRef InstantiateLowerPart();
};
