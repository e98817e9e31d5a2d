#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// Who is inside a survival zone: every object with a collider in its trigger, listed once.
class ContadorSurvival final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    std::vector<eng::ObjectRef> taggedObjects;

    // Listed objects with that tag; a listed object that has been destroyed no longer counts.
    [[nodiscard]] int GetTaggedObjectCount(std::string_view tagToCheck) const;

private:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
