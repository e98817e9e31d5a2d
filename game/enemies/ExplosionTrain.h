#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class Animator;
class Material;
class Renderer;
class TypeRegistry;
} // namespace eng
class MatarChoque;

// A train that can be blown up: every listed wagon renderer burns, it stops and no longer kills.
class ExplosionTrain final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Prefab ExplosionEfecto;
    std::shared_ptr<eng::Material> ExplosionMat;
    eng::ObjectRef BurningFX;
    std::vector<eng::Ref<eng::Renderer>> Renderers;

    eng::Ref<MatarChoque> matarChoque;
    eng::Ref<eng::Animator> animator;

    void DestruirAuto();

private:
    void OnStart() override;
};
