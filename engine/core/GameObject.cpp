/*
 * Carries out the object changes that the world must hear about: layer and active changes, and
 * components added by name or by type, each of which ends in a call or a stamp on the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace eng {

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    layer_ = layer;
    ++world_->changeStamp_;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag changes, since HierarchyChanged is handed the earlier state.
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    world_->HierarchyChanged(*this, was);
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Walks up from the parent, putting each name in front: Grandchild, Child/Grandchild,
    // Root/Child/Grandchild.
    for (Transform* p = transform_->Parent(); p; p = p->Parent()) path = p->gameObject().Name() + "/" + path;
    return path;
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type || !type->create) {
        Log::Error("Unknown component type: ", typeName);
        return nullptr;
    }
    return AddComponentInternal(type->create(), type);
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* added = world_->AttachComponent(*this, std::move(c), type);
    // Added at run time to a live object: its hooks run now, as if it had been there all along.
    if (activeInHierarchy_ && !destroyRequested_) world_->Awaken(*this);
    return added;
}

} // namespace eng
