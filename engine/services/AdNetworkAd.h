#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/services/ServiceRecords.h"

namespace eng {

class AdNetwork;

// One loaded advert of the simulated ad network (interstitial or rewarded). The holder sets the
// notification handlers; they are called on the main thread, and a shown advert keeps reporting until it
// closes even after the holder released it. Handlers should capture handles, never raw pointers.
class AdNetworkAd : public std::enable_shared_from_this<AdNetworkAd> {
public:
    AdNetworkAd(AdNetwork& network, std::weak_ptr<void> networkAlive, AdFormat format, std::string unitId,
                AdResponseInfo response);

    // notifications
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

    [[nodiscard]] bool CanShowAd() const { return !shown_ && !destroyed_ && network_.lock() != nullptr; }
    // A rewarded advert calls onUserEarnedReward once it has been seen to the end, before it closes.
    void Show(std::function<void(const AdReward&)> onUserEarnedReward = {});
    void Destroy() { destroyed_ = true; }

    [[nodiscard]] AdFormat Format() const { return format_; }
    [[nodiscard]] const std::string& UnitId() const { return unitId_; }
    [[nodiscard]] const AdResponseInfo& ResponseInfo() const { return response_; }
    [[nodiscard]] bool Destroyed() const { return destroyed_; }

private:
    friend class AdNetwork;
    AdNetwork& owner_;
    std::weak_ptr<void> network_;   // empty once the network (and its world) is gone
    AdFormat format_;
    std::string unitId_;
    AdResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

} // namespace eng
