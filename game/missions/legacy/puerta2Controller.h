#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}
class UltimateBazookaEnemy;

// A key door: the first player within reach who carries the key opens it, and the two rocket
// soldiers behind it wake up to the whole yard.
class puerta2Controller final : public eng::Component {
public:
    static constexpr float kAlertRange = 45.f;   // m, both sight and attack once the door is open
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<UltimateBazookaEnemy> bazookaEnemy, bazookaEnemy2;
    int PlayerLayer = 0;         // layer bit set searched
    float SphereRange = 0.f;     // m

private:
    void OnUpdate() override;
};
