/*
 * Runs scripted adverts for several formats through one shared Load and Show pair. The public
 * methods pass a format text, which becomes part of the unit's key, and a pointer to the member
 * whose events are to be raised. A successful Load sets ready, Show spends it and hands a session
 * to AdvertScreen, and the session's closing callback clears showing. Loads are refused until
 * InitializeSdk has completed, and its delay and those of the loads are driven by Run.
 */
#include "engine/services/MediationService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/ServicesConfig.h"

namespace eng {

namespace {
// Unit "abc" becomes "INTER/abc" or "REWARDED/abc", so one id used in two formats has two separate
// states.
std::string KeyOf(std::string_view format, std::string_view unitId) {
    return std::string(format) + "/" + std::string(unitId);
}
} // namespace

MediationService::MediationService(World& world) : Module(world) {}

void MediationService::InitializeSdk() {
    if (initStarted_) return;
    // This returns before initStarted_ is set, so the call can be repeated once a key is there.
    if (sdkKey_.empty()) {
        Log::Error("Mediation: no SDK key set; the service stays uninitialised");
        return;
    }
    initStarted_ = true;
    ServicesSimulation sim = ServicesConfig::Simulation();
    // After a hang initStarted_ stays set: onSdkInitialized never comes and further calls do
    // nothing.
    if (sim.mediationInit == InitOutcome::Hang) return;
    timers_.After(sim.mediationInitDelay, [this] {
        // Set before the event, so that a handler can start loading straight away.
        initialized_ = true;
        onSdkInitialized.Raise();
    });
}

MediationAdInfo MediationService::InfoFor(const char* format, const std::string& unitId) const {
    UnitScript script = ServicesConfig::Unit(unitId);
    MediationAdInfo info;
    info.adUnitIdentifier = unitId;
    info.adFormat = format;
    info.networkName = script.network;
    // Revenue is scripted in millionths: 12500 becomes 0.0125.
    info.revenue = double(script.revenueMicros) / 1e6;
    return info;
}

// Gives null for a unit that has not been loaded or created, and adds no entry, unlike the map's
// own index operator. Map entries do not move, so the pointer survives later insertions.
MediationService::Unit* MediationService::Find(std::string_view format, std::string_view unitId) {
    auto it = units_.find(KeyOf(format, unitId));
    return it == units_.end() ? nullptr : &it->second;
}
const MediationService::Unit* MediationService::Find(std::string_view format, std::string_view unitId) const {
    auto it = units_.find(KeyOf(format, unitId));
    return it == units_.end() ? nullptr : &it->second;
}

void MediationService::Load(const char* format, MediationFormatEvents MediationService::*events,
                            const std::string& unitId) {
    Unit& unit = units_[KeyOf(format, unitId)];
    // Counted before the checks, so LoadRequests includes loads that are refused, fail or hang.
    ++unit.loads;
    if (!initialized_) {
        Log::Warning("Mediation: load refused before the service is initialised");
        return;
    }
    if (unitId.empty()) {
        world_.Post([this, events] { (this->*events).onAdLoadFailed.Raise("", MediationErrorInfo{-5001, "No advert unit id."}); });
        return;
    }
    UnitScript script = ServicesConfig::Unit(unitId);
    if (script.load == AdLoadOutcome::Hang) return;
    std::string key = KeyOf(format, unitId);
    // The timer keeps format as a bare pointer, which holds because the callers pass string
    // literals. The script is copied, so the outcome is the one read when the load was asked for.
    timers_.After(script.loadDelay, [this, events, key, unitId, format, script] {
        if (script.load == AdLoadOutcome::Fail) {
            // A failed load also withdraws an advert that an earlier load had made ready.
            units_[key].ready = false;
            (this->*events).onAdLoadFailed.Raise(unitId, MediationErrorInfo{script.errorCode, script.errorMessage});
            return;
        }
        units_[key].ready = true;
        (this->*events).onAdLoaded.Raise(unitId, InfoFor(format, unitId));
    });
}

// Each refusal is reported through onAdDisplayFailed in the queue, not by a return value. The
// advert info is taken once at the start, so the events of one show carry the same network and
// revenue.
void MediationService::Show(const char* format, MediationFormatEvents MediationService::*events,
                            const std::string& unitId, bool rewardedFormat) {
    Unit* unit = Find(format, unitId);
    MediationAdInfo info = InfoFor(format, unitId);
    if (!unit || !unit->ready || unit->showing) {
        world_.Post([this, events, unitId, info] {
            (this->*events).onAdDisplayFailed.Raise(unitId, MediationErrorInfo{-24, "Advert not ready."}, info);
        });
        return;
    }
    UnitScript script = ServicesConfig::Unit(unitId);
    // From here on the advert is spent on every path, including a failure to open or a busy
    // screen, and a new load is needed before the next show.
    unit->ready = false;
    if (script.show == AdShowOutcome::FailToOpen) {
        world_.Post([this, events, unitId, info, script] {
            (this->*events).onAdDisplayFailed.Raise(unitId, MediationErrorInfo{script.errorCode, script.errorMessage}, info);
        });
        return;
    }
    bool watched = script.show == AdShowOutcome::Watched;
    std::string key = KeyOf(format, unitId);
    AdvertSession session;
    session.format = format;
    session.earnAfter = script.watchSeconds;
    // With watchSeconds 30 and skipSeconds 5, a watched advert closes after 30 s and any other
    // after 5 s; earnAfter is 30 in both cases.
    session.autoCloseAfter = watched ? script.watchSeconds : script.skipSeconds;
    session.onClosed = [this, events, key, unitId, info, rewardedFormat](bool completed) {
        // The reward comes before onAdHidden, so a handler of the latter already knows whether one
        // was earned. The showing flag is cleared in between, so that handler no longer finds the
        // unit busy.
        if (completed && rewardedFormat) (this->*events).onAdReceivedReward.Raise(unitId, MediationReward{}, info);
        units_[key].showing = false;
        (this->*events).onAdHidden.Raise(unitId, info);
    };
    // The screen can refuse the session when it is taken; showing is set only after it accepts,
    // since otherwise no closing callback would clear it.
    if (!world_.GetModule<AdvertScreen>().Begin(std::move(session))) {
        world_.Post([this, events, unitId, info] {
            (this->*events).onAdDisplayFailed.Raise(unitId, MediationErrorInfo{-23, "Another advert is showing."}, info);
        });
        return;
    }
    unit->showing = true;
    world_.Post([this, events, unitId, info] {
        (this->*events).onAdDisplayed.Raise(unitId, info);
        (this->*events).onAdRevenuePaid.Raise(unitId, info);
    });
}

// The format text must be the same in the load, ready and show methods of a format, or they would
// look at different units.
void MediationService::LoadInterstitial(const std::string& unitId) {
    Load("INTER", &MediationService::interstitial, unitId);
}
bool MediationService::IsInterstitialReady(std::string_view unitId) const {
    const Unit* u = Find("INTER", unitId);
    return u && u->ready;
}
void MediationService::ShowInterstitial(const std::string& unitId) {
    Show("INTER", &MediationService::interstitial, unitId, false);
}

void MediationService::LoadRewardedAd(const std::string& unitId) {
    Load("REWARDED", &MediationService::rewarded, unitId);
}
bool MediationService::IsRewardedAdReady(std::string_view unitId) const {
    const Unit* u = Find("REWARDED", unitId);
    return u && u->ready;
}
void MediationService::ShowRewardedAd(const std::string& unitId) {
    Show("REWARDED", &MediationService::rewarded, unitId, true);
}

// Creating the same banner again replaces its settings, hides it and loads anew. The settings are
// stored even when Load refuses because the service is not initialised.
void MediationService::CreateBanner(const std::string& unitId, const BannerSettings& settings) {
    units_[KeyOf("BANNER", unitId)].banner = settings;
    units_[KeyOf("BANNER", unitId)].bannerShowing = false;   // created hidden
    Load("BANNER", &MediationService::banner, unitId);
}
void MediationService::ShowBanner(const std::string& unitId) {
    // Only the flag changes, whether or not the load has succeeded, and no event is raised. An
    // unknown id is ignored.
    if (Unit* u = Find("BANNER", unitId)) u->bannerShowing = true;
}
void MediationService::HideBanner(const std::string& unitId) {
    if (Unit* u = Find("BANNER", unitId)) u->bannerShowing = false;
}
bool MediationService::IsBannerShowing(std::string_view unitId) const {
    const Unit* u = Find("BANNER", unitId);
    return u && u->bannerShowing;
}
// The pointer leads into the stored unit, so a later CreateBanner for the same id changes what it
// shows. Null means no such banner.
const BannerSettings* MediationService::BannerOf(std::string_view unitId) const {
    const Unit* u = Find("BANNER", unitId);
    return u ? &u->banner : nullptr;
}

void MediationService::LoadAppOpenAd(const std::string& unitId) {
    Load("APPOPEN", &MediationService::appOpen, unitId);
}
bool MediationService::IsAppOpenAdReady(std::string_view unitId) const {
    const Unit* u = Find("APPOPEN", unitId);
    return u && u->ready;
}

// The format is the key's text, such as "REWARDED"; a unit never asked for counts 0.
int MediationService::LoadRequests(std::string_view format, std::string_view unitId) const {
    const Unit* u = Find(format, unitId);
    return u ? u->loads : 0;
}

void MediationService::Run(Phase phase) {
    if (phase == Phase::Input) timers_.Run(world_);
}

} // namespace eng
