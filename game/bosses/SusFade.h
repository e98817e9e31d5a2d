#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class Animator;
}

// Bob's fade-out: plays "fadeout" on the animator below it in every frame in which its boss is beaten.
// The boss is held by handle, taken on the first frame: a boss that is gone once seen reads as beaten.
class SusFade : public eng::Component {
public:
    eng::ObjectRef obj;                    // scene data: the boss's object
    eng::Ref<eng::Animator> animator;      // below this object, taken when created

protected:
    template <class T> static void AddCommon(eng::TypeBuilder<T>& b) { b.Field("obj", &T::obj); }
    virtual void FetchBoss() = 0;
    // Empty when there is no boss (never found, or destroyed).
    [[nodiscard]] virtual std::optional<float> BossHealthNow() const = 0;

private:
    void OnCreate() override;
    void OnStart() override { FetchBoss(); }
    void OnUpdate() override;

    bool seen = false;
};
