#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class Animator;
class Material;
class Renderer;
class TypeRegistry;
} // namespace eng
class MatarChoque;

// A car that can be blown up: it burns, stops on its path and no longer kills. A train running into it
// blows it up too.
class ExplosionAuto final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Prefab ExplosionEfecto;
    std::shared_ptr<eng::Material> ExplosionMat;   // the burnt look
    eng::ObjectRef BurningFX;

    eng::Ref<eng::Renderer> renderer;   // own, or the first in the children
    eng::Ref<MatarChoque> matarChoque;
    eng::Ref<eng::Animator> animator;

    void DestruirAuto();

private:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
