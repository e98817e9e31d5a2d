/*
 * Guards a loaded advert so that it goes to its network at most once, and not after Destroy or
 * once the network is gone.
 */
#include "engine/services/AdNetworkAd.h"

#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"

namespace eng {

AdNetworkAd::AdNetworkAd(AdNetwork& network, std::weak_ptr<void> networkAlive, AdFormat format, std::string unitId,
                         AdResponseInfo response)
    : owner_(network), network_(std::move(networkAlive)), format_(format), unitId_(std::move(unitId)),
      response_(std::move(response)) {}

void AdNetworkAd::Show(std::function<void(const AdReward&)> onUserEarnedReward) {
    if (!CanShowAd()) {
        Log::Warning("Ad network: this advert cannot be shown (already shown or released)");
        return;
    }
    // Set before the hand-over, so an attempt that fails to open uses the advert up too.
    shown_ = true;
    owner_.ShowAd(shared_from_this(), std::move(onUserEarnedReward));
}

} // namespace eng
