#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ShopToggle;
namespace eng {
class TypeRegistry;
class Button;
}

// The shop popup: a coin tab with its advert offer, and the wheelchair and skin tabs. It is opened and
// closed through the coin wallet.
class ShopPanelUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kTokenAdReward = 2500;   // coins per watched advert

    // scene data
    eng::Ref<ShopToggle> tokenToggle, wheelChairToggle, skinToggle;
    eng::ObjectRef TokenPacksPanel, WheelChairPanel, SkinPanel;
    eng::Ref<eng::Button> CloseButton, watchAdButton;

    eng::Ref<ShopToggle> currentToggle;

    // tabs
    void SelectToggle(eng::Ref<ShopToggle> toggle);
    void OnToggleSelected(eng::Ref<ShopToggle> toggle);   // the tab already shown is ignored
    void SelectTokenShop();

private:
    void OnStart() override;
    void OnDestroy() override;
    void WatchAdForTokens();

    std::vector<eng::Subscription> toggleClicks;
};
