#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

// A canvas the capture switch hides (H) and shows (J). It keeps listening while hidden.
class ForVideoCanvas final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::SubscriptionSet subscriptions;
};
