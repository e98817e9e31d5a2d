#pragma once
#include "engine/core/Component.h"
#include "engine/ui/DragHandler.h"

namespace eng {
class Image;
class TypeRegistry;
}

// Turns the menu avatar about the vertical axis while the player drags across its picture.
class RotateModel final : public eng::Component, public eng::DragHandler {
public:
    static constexpr float kRestingYaw = 119.6f;   // degrees: the avatar's pose when the menu opens

    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Image> ModelImage;     // the area that takes the drag
    eng::ObjectRef ModelGameobject;      // the avatar root that turns
    float rotateSpeed = 0.5f;            // degrees per pixel

    void OnDrag(const eng::PointerEventData& data) override;
    void ResetModelRotation();

private:
    void OnStart() override;
};
