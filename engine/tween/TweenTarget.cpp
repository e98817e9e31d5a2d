/*
 * Tells whether a tween's target still exists and whether a kill aimed at an object or component
 * reaches it.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace eng {

TweenTarget::TweenTarget(const GameObject& o) : object(o.Self()) {}

TweenTarget::TweenTarget(const Component& c) : object(c.gameObject().Self()), component(c.Id()) {
    // Stored under the Transform's id, so a kill aimed at either one matches tweens made through
    // the other.
    if (dynamic_cast<const RectTransform*>(&c)) component = c.transform().Id();
}

bool TweenTarget::Alive() const {
    if (!object) return false;
    return !component || detail::ResolveComponent(component) != nullptr;
}

bool TweenTarget::MatchedBy(const TweenTarget& kill) const {
    if (!IsSet() || !(object == kill.object)) return false;
    return !kill.component || kill.component == component;
}

} // namespace eng
