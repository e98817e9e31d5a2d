#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A canvas the capture switch hides (H) and shows (J). It keeps listening while hidden.
class ForVideoCanvas final : public eng::Component {
private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::SubscriptionSet subscriptions;
};
