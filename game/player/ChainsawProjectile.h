#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

// Spins a chainsaw disc about its vertical axis. A disc that lived through a time stop turns the
// other way afterwards.
class ChainsawProjectile : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float rotateSpeed = 720.f;   // deg/s

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    eng::Subscription stopStart, stopEnd;
};
