#pragma once
#include "engine/core/Handle.h"

namespace eng {

class Component;
class GameObject;

// What a tween animates: an object, or one component of it. A tween whose target is gone dies quietly.
// A UI object's RectTransform and its Transform are one target (both are where the object sits).
struct TweenTarget {
    ObjectRef object;
    HandleId component;   // empty: the object as a whole

    TweenTarget() = default;
    TweenTarget(ObjectRef o) : object(o) {}
    TweenTarget(const GameObject& o);
    TweenTarget(const Component& c);
    template <class T> TweenTarget(const Ref<T>& r) {
        if (T* c = r.Get()) *this = TweenTarget(static_cast<const Component&>(*c));
    }

    [[nodiscard]] bool IsSet() const { return !object.IsNull(); }
    [[nodiscard]] bool Alive() const;
    // A kill aimed at `kill` reaches this target: the same component, or any part of the object.
    [[nodiscard]] bool MatchedBy(const TweenTarget& kill) const;
};

} // namespace eng
