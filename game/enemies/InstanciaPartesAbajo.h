#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

// Drops the lower half of a body cut in two, lying down.
class InstanciaPartesAbajo final : public eng::Component {
public:
    eng::Prefab piernas;

    eng::ObjectRef InstantiateLowerPart();
};
