#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/ServiceRecords.h"
#include "game/services/AdAction.h"

namespace eng {
class TypeRegistry;
}

namespace eng {
class AdNetwork;
class AdNetworkAd;
}

namespace game {

// One instance of the ad network's interstitial and rewarded formats (the first scene holds three:
// High, Medium, Low). Keeps at most one advert of each format, reloads after every use, reports paid
// impressions, and hands closes to the caller from its own frame update.
class AdsManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::string unitSet;                       // the entry of the account settings with this instance's unit ids
    // from the account settings (/adNetwork/<unitSet>/interstitial and /rewarded)
    std::string interstitialID, rewardedID;

    bool interClosedFlag = false;
    AdAction onInterClose;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false;          // the user earned the reward since the last show
    AdAction rvCompletetd, rvFailed;

    bool ShowInterstial(AdAction onClose);
    [[nodiscard]] bool isReadyInter() const;
    void LoadInterstitial() { LoadInterstitialAd(); }
    bool ShowRewarded(AdAction onCompleted, AdAction onFailed);
    [[nodiscard]] bool isReadyReward() const;
    void LoadRewarded() { LoadRewardedAd(); }

    void LoadInterstitialAd();
    void LoadRewardedAd();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    [[nodiscard]] eng::AdNetwork& Network() const;
    void LogPaid(const eng::AdValue& value, const std::string& unitId, const std::string& network);

    std::shared_ptr<eng::AdNetworkAd> interstitial;
    std::shared_ptr<eng::AdNetworkAd> rewardedAd;
};

} // namespace game
