/*
 * Turns horizontal drag distance into yaw on ModelGameobject, after setting a fixed resting pose
 * at start; with no model set, both steps do nothing.
 */
#include "game/menus/RotateModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

void RotateModel::Register(eng::TypeRegistry& registry) {
    registry.Add<RotateModel>("RotateModel")
        .Field("ModelImage", &RotateModel::ModelImage)
        .Field("ModelGameobject", &RotateModel::ModelGameobject)
        .Field("rotateSpeed", &RotateModel::rotateSpeed)
        .Method("ResetModelRotation", &RotateModel::ResetModelRotation);
}

void RotateModel::OnStart() { ResetModelRotation(); }

void RotateModel::ResetModelRotation() {
    if (eng::GameObject* root = ModelGameobject.Get()) root->transform().SetEulerAngles({0.f, kRestingYaw, 0.f});
}

// The minus sign turns the model against the drag's x direction: 10 pixels at speed 0.5 give -5
// degrees. World space keeps the axis vertical.
void RotateModel::OnDrag(const eng::PointerEventData& data) {
    if (eng::GameObject* root = ModelGameobject.Get())
        root->transform().Rotate({0.f, -data.delta.x * rotateSpeed, 0.f}, eng::Space::World);
}
