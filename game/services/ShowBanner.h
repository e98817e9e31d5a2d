#pragma once
#include "engine/core/Component.h"

namespace game {

// The black-panel switch. Its page check has no network to ask in this build and answers false.
class ShowBanner final : public eng::Component {
public:
    static eng::Ref<ShowBanner> instance;

    eng::ObjectRef panelBlack;

    void CheckMask(bool active);
    bool IsConnected() { return false; }

private:
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace game
