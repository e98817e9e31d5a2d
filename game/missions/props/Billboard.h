#pragma once
#include "engine/core/Component.h"

namespace eng {
class Camera;
class TypeRegistry;
} // namespace eng

// A flat sign that always faces away from the main camera, so its front reads from where one looks.
class Billboard final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Camera> cam;   // the main camera, from the first frame

private:
    void OnStart() override;
    void OnFixedUpdate() override;
};
