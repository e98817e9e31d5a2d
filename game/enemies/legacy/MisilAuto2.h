#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

class AutoAtaque2;

// The missile that ends the patrolling car when it touches a collider tagged "enemy5".
class MisilAuto2 final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj2;                      // the car's object
    eng::Ref<AutoAtaque2> autoAtaque2;        // fetched from obj2 on start

protected:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
