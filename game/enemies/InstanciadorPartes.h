#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

// Drops the upper half of a body cut in two, lying down.
class InstanciadorPartes final : public eng::Component {
public:
    eng::Prefab torsoArriba;

    eng::ObjectRef InstantiateUpperPart();
};
