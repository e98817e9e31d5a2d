/*
 * Ties a callback to its owner's lifetime and checks that owner at the moment of the call. Invoke
 * leaves the action stored, so calling it again runs it again.
 */
#include "game/services/AdAction.h"

#include "engine/core/Log.h"

namespace game {

AdAction AdAction::Bound(const eng::Component& owner, std::function<void()> action) {
    AdAction a(std::move(action));
    a.owner_ = owner.Self<eng::Component>();
    // An empty owner_ alone could mean unbound or gone; this flag tells them apart.
    a.bound_ = true;
    return a;
}

bool AdAction::Invoke() const {
    if (!action_) return false;
    if (bound_ && !owner_) {
        eng::Log::Info("Advert callback dropped: the object that asked for it is gone");
        return false;
    }
    action_();
    return true;
}

} // namespace game
