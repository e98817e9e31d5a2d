#pragma once
#include "engine/core/Component.h"

namespace eng {
class Image;
class TypeRegistry;
} // namespace eng

// A controls hint: its picture shows while the player is inside the trigger.
class Controles final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Image> customImage;

private:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
