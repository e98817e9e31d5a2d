/*
 * Plays an ad network from scripts: a load looks up its unit's script, waits on a service timer
 * and hands the caller an advert or an error. Showing the advert looks the script up again, opens
 * a session on the shared AdvertScreen and turns its progress into notifications on the advert.
 * Pending timers advance only through Run in the Input phase, while answers that need no delay are
 * posted to the world.
 */
#include "engine/services/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/ServicesConfig.h"

namespace eng {

AdNetwork::AdNetwork(World& world) : Module(world) {}

// Only the first call starts the timer; calls made while it runs just join the list. After a
// scripted hang the state stays Initialising, so later callers are queued as well and hear
// nothing.
void AdNetwork::Initialize(std::function<void()> onComplete) {
    if (state_ == State::Complete) {
        if (onComplete) world_.Post(std::move(onComplete));
        return;
    }
    if (onComplete) waitingForInit_.push_back(std::move(onComplete));
    if (state_ == State::Initialising) return;
    state_ = State::Initialising;
    ServicesSimulation sim = ServicesConfig::Simulation();
    if (sim.adNetworkInit == InitOutcome::Hang) return;   // scripted: it never completes
    timers_.After(sim.adNetworkInitDelay, [this] {
        state_ = State::Complete;
        // The list is moved out before the loop, so an action that calls Initialize again cannot
        // alter the vector being walked; with the state already Complete, its own action is
        // posted.
        auto waiting = std::move(waitingForInit_);
        waitingForInit_.clear();
        for (auto& f : waiting) f();
    });
}

void AdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
    Load(AdFormat::Interstitial, unitId, request, std::move(onLoaded));
}

void AdNetwork::LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
    Load(AdFormat::Rewarded, unitId, request, std::move(onLoaded));
}

// A request is counted and remembered before its outcome is chosen, so empty ids, failures and
// hangs show up in LoadRequests too. Without a callback nothing happens, not even the count.
void AdNetwork::Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
    if (!onLoaded) return;
    ++loads_[{format, unitId}];
    lastRequest_ = request;
    if (unitId.empty()) {
        world_.Post([onLoaded] { onLoaded(nullptr, AdError{1, "Invalid request: no advert unit id."}); });
        return;
    }
    UnitScript script = ServicesConfig::Unit(unitId);
    switch (script.load) {
        case AdLoadOutcome::Hang: return;
        case AdLoadOutcome::Fail:
            timers_.After(script.loadDelay, [onLoaded, script] {
                onLoaded(nullptr, AdError{script.errorCode, script.errorMessage});
            });
            return;
        case AdLoadOutcome::Fill: break;
    }
    // The number is taken when the load starts, so ids follow request order whatever the delays:
    // the first filled load gets sim-1, the next sim-2. Failed and hung loads use up no number.
    AdResponseInfo response{"sim-" + std::to_string(nextResponse_++), script.network + "Adapter"};
    // The advert keeps a plain reference to this network, so it also gets this weak handle, which
    // CanShowAd checks before that reference is used.
    std::weak_ptr<void> alive = alive_;
    timers_.After(script.loadDelay, [this, alive, format, unitId, response, onLoaded] {
        onLoaded(std::make_shared<AdNetworkAd>(*this, alive, format, unitId, response), std::nullopt);
    });
}

int AdNetwork::LoadRequests(AdFormat format, std::string_view unitId) const {
    auto it = loads_.find(std::pair<AdFormat, std::string>{format, std::string(unitId)});
    return it == loads_.end() ? 0 : it->second;
}

void AdNetwork::ShowAd(std::shared_ptr<AdNetworkAd> ad, std::function<void(const AdReward&)> onEarned) {
    UnitScript script = ServicesConfig::Unit(ad->UnitId());
    // The handler is looked up when the posted action runs, so one assigned just after Show still
    // receives the error.
    auto failToOpen = [this, ad](AdError error) {
        world_.Post([ad, error] {
            if (auto f = ad->onAdFullScreenContentFailed) f(error);
        });
    };
    if (script.show == AdShowOutcome::FailToOpen) {
        failToOpen(AdError{script.errorCode, script.errorMessage});
        return;
    }
    bool watched = script.show == AdShowOutcome::Watched;
    AdvertSession session;
    session.format = ad->Format() == AdFormat::Rewarded ? "Rewarded" : "Interstitial";
    session.earnAfter = script.watchSeconds;
    // With watchSeconds 5 and skipSeconds 2, a watched advert closes itself at 5 s and counts as
    // completed; a skipped one closes at 2 s, short of earnAfter, and earns nothing.
    session.autoCloseAfter = watched ? script.watchSeconds : script.skipSeconds;
    // Holding the advert here keeps it alive until the session closes, even if the game has
    // dropped it. The reward comes before the closed notification.
    session.onClosed = [ad, onEarned](bool completed) {
        if (completed && ad->Format() == AdFormat::Rewarded && onEarned) onEarned(AdReward{});
        if (auto f = ad->onAdFullScreenContentClosed) f();
    };
    if (!world_.GetModule<AdvertScreen>().Begin(std::move(session))) {
        failToOpen(AdError{2, "Another advert is showing."});
        return;
    }
    AdValue value{script.revenueMicros, script.currency, AdPrecision::Precise};
    world_.Post([ad, value] {
        // Each handler is copied before it is called, so one that clears or replaces itself does
        // not destroy the function that is running.
        if (auto f = ad->onAdFullScreenContentOpened) f();
        if (auto f = ad->onAdImpressionRecorded) f();
        if (auto f = ad->onAdPaid) f(value);
    });
}

void AdNetwork::Run(Phase phase) {
    if (phase == Phase::Input) timers_.Run(world_);
}

} // namespace eng
