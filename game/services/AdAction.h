#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// An action handed to the advert code: the "event or none" of a show request. Bound to the component
// that asked, it is dropped once that component is gone, so a panel destroyed by a scene load while its
// advert was open is never called back.
class AdAction {
public:
    AdAction() = default;
    AdAction(std::nullptr_t) {}
    // Unbound: only for actions that do not touch a scene object (statics, persistent singletons).
    explicit AdAction(std::function<void()> action) : action_(std::move(action)) {}
    [[nodiscard]] static AdAction Bound(const eng::Component& owner, std::function<void()> action);

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(action_); }
    bool Invoke() const;   // false when unset or when its owner is gone (then nothing runs)

private:
    std::function<void()> action_;
    eng::Ref<eng::Component> owner_;
    bool bound_ = false;
};

} // namespace game
