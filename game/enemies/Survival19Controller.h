#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The exit of level 19's survival: once its seven watched soldiers are all gone, the next scene loads
// 5 s later.
class Survival19Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kExitDelay = 5.f;   // s of game time

    eng::ObjectRef obj1, obj2, obj3, obj4, obj5, obj6, objBaz;   // scene data

private:
    void OnUpdate() override;
    eng::Routine Exit();

    bool leaving = false;   // the wait has started: it starts once
};
