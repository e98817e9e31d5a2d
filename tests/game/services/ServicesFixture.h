/*
 * Brings the services settings, the network state, the application state and the dispatcher queues
 * to a known start before a test, and builds the start scene's services objects when the test asks
 * for them. SetUp installs the account and a simulation with short delays; a test may then change
 * outcomes with ScriptUnit or EditSimulation and calls LoadStart afterwards, so that the services
 * start with those outcomes. The facade accessors dereference singletons that come to life in
 * LoadStart, so they need it to have run. The readiness and load-count helpers share the Source
 * order, so one index means the same source in all of them.
 */
#pragma once
// A world holding the services objects of the real start scene, with scripted, fast services.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/platform/Connectivity.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/MediationService.h"
#include "engine/services/ServicesConfig.h"
#include "game/services/AdsApplovinManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/MainThreadDispatcher.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/TolvoBridge.h"
#include "support/GameFixture.h"

namespace servicestest {

using Json = nlohmann::ordered_json;

// The interstitial and rewarded ids here appear again in kInterUnits and kRewardUnits. Change both
// places together, or the load counts ask for units that the account does not name.
inline constexpr const char* kAccount = R"({
  "storeUrl": "market://store-link-xyz",
  "adNetwork": {"keyword": "kw",
                "High": {"interstitial": "hi-inter", "rewarded": "hi-reward"},
                "Medium": {"interstitial": "mid-inter", "rewarded": "mid-reward"},
                "Low": {"interstitial": "lo-inter", "rewarded": "lo-reward"}},
  "mediation": {"sdkKey": "SDKKEY-SECRET-123", "interstitial": "med-inter", "rewarded": "med-reward",
                "banner": "med-banner", "appOpen": "med-open", "platformName": "SimMed"},
  "audioAds": {"appKey": "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6", "iconPlacementId": "audio-icon"},
  "consent": {"testDeviceIds": ["dev-1"]}})";

// The four interstitial (or rewarded) sources in the facade's order.
enum Source { High, Mediation, Medium, Low, kSources };
// Both tables are indexed by Source, so kInterUnits[Mediation] is "med-inter". kSources gives
// their length and must stay the last enumerator.
inline const char* kInterUnits[kSources] = {"hi-inter", "med-inter", "mid-inter", "lo-inter"};
inline const char* kRewardUnits[kSources] = {"hi-reward", "med-reward", "mid-reward", "lo-reward"};

class ServicesGame : public testsupport::GameTest {
protected:

    void SetUp() override {
        eng::Log::SetQuiet(true);
        // Reset comes before the new account so that nothing scripted by an earlier test stays
        // behind.
        eng::ServicesConfig::Reset();
        eng::ServicesConfig::SetAccount(Json::parse(kAccount));
        eng::ServicesSimulation sim;
        // Both ad SDKs and the dependency check answer without delay, while a unit still takes 0.2
        // to load, so a test can look at the state before a load ends as well as after it.
        sim.adNetworkInitDelay = 0.f;
        sim.mediationInitDelay = 0.f;
        sim.defaultUnit.loadDelay = 0.2f;
        sim.defaultUnit.watchSeconds = 1.f;
        sim.defaultUnit.skipSeconds = 0.5f;
        sim.analytics.dependencyDelay = 0.f;
        sim.analytics.fetchDelay = 0.1f;
        sim.consent.answerDelay = 0.1f;
        sim.audioAds.initDelay = 0.1f;
        sim.audioAds.fillDelay = 0.5f;
        sim.audioAds.adSeconds = 2.f;
        eng::ServicesConfig::SetSimulation(sim);
        eng::ServicesConfig::SetServerValues({});
        // Forces the online state, so results do not depend on the machine's own network. TearDown
        // gives the decision back with nullopt.
        eng::Connectivity::SetOverride(true);
        eng::Application::Reset();
        // The queues are reached through static functions and not through the world, so actions
        // left by an earlier test could otherwise run in this one.
        game::MainThreadDispatcher::ClearQueues();
    }
    void TearDown() override {
        eng::ServicesConfig::Reset();   // the made-up account must not stand in for the content's later
        eng::Connectivity::SetOverride(std::nullopt);
        eng::Log::SetQuiet(false);
    }

    // Not the first launch: no grace period.
    static void LaterRun() {
        Prefs().SetInt("CheckFirstOpenGame", 1);
        Prefs().SetInt("FirstTimeGame", 1);
    }
    static void ScriptUnit(const std::string& unit, eng::AdLoadOutcome load,
                           eng::AdShowOutcome show = eng::AdShowOutcome::Watched) {
        // Starts from a copy of the current default unit, so the short delays stay and just the
        // two outcomes differ. Editing defaultUnit later does not change this copy.
        eng::UnitScript u = eng::ServicesConfig::Simulation().defaultUnit;
        u.load = load;
        u.show = show;
        eng::ServicesConfig::ScriptUnit(unit, u);
    }
    template <class F> static void EditSimulation(F&& edit) {
        // The callback edits a copy that is then installed whole, so settings it does not touch
        // keep their values.
        auto sim = eng::ServicesConfig::Simulation();
        edit(sim);
        eng::ServicesConfig::SetSimulation(sim);
    }

    // Our objects of content/scenes/start.json, as build index 0; "Menu" (index 1) is empty.
    void LoadStart() {
        world.SetBuildList({{"Start", [](eng::World& w, eng::Scene& s) { return BuildOurObjects(w, s); }},
                            {"Menu", [](eng::World&, eng::Scene&) { return true; }}});
        ASSERT_TRUE(world.LoadScene(0));
        Step(1);
        ASSERT_TRUE(game::TolvoBridge::instance);
    }
    // Reads the real scene file but keeps just the top-level objects named in the set, so the
    // fixture follows the shipped wiring without building the rest of the scene.
    static bool BuildOurObjects(eng::World& w, eng::Scene& s) {
        static const std::set<std::string> ours = {"TolvoBridge", "ApplovinBridge", "CheckTimeFirstGame",
                                                   "CheckNetwork", "GameLoaderStart"};
        auto file = eng::JsonFile::Load(std::string(WHEELHERO_CONTENT_DIR) + "/scenes/start.json");
        EXPECT_TRUE(file.Ok()) << file.error;
        Json scene = {{"objects", Json::array()}};
        for (auto& o : file.value["objects"])
            if (ours.count(o.value("name", ""))) scene["objects"].push_back(o);
        // A renamed, missing or doubled object makes the counts differ and fails here, instead of
        // showing up later as an empty instance.
        EXPECT_EQ(scene["objects"].size(), ours.size());
        std::vector<std::string> problems;
        bool ok = eng::Content::BuildSceneJson(w, s, scene, "start.json", &problems);
        for (auto& p : problems) ADD_FAILURE() << p;
        // A reported problem fails the load even when the builder itself returned true.
        return ok && problems.empty();
    }

    game::TolvoBridge& Facade() { return *game::TolvoBridge::instance; }
    game::ApplovinBridge& MediationFacade() { return *game::ApplovinBridge::instance; }
    game::AdsApplovinManager& MediationManager() { return *MediationFacade().adsApplovin; }
    eng::AdNetwork& Network() { return world.GetModule<eng::AdNetwork>(); }
    eng::MediationService& MediationSdk() { return world.GetModule<eng::MediationService>(); }
    eng::AnalyticsService& Analytics() { return world.GetModule<eng::AnalyticsService>(); }

    // The result follows the Source order: {true, false, false, false} means that High alone has
    // an interstitial ready.
    std::vector<bool> InterReady() {
        return {Facade().adsHigh->isReadyInter(), MediationManager().isAvailableInter(),
                Facade().adsMedium->isReadyInter(), Facade().adsLow->isReadyInter()};
    }
    std::vector<bool> RewardReady() {
        return {Facade().adsHigh->isReadyReward(), MediationManager().isAvailableVideo(),
                Facade().adsMedium->isReadyReward(), Facade().adsLow->isReadyReward()};
    }
    // Mediation counts its requests in its own service under a format name; the other three
    // sources share the ad network, which counts by format and unit.
    int InterLoads(int source) {
        return source == Mediation ? MediationSdk().LoadRequests("INTER", kInterUnits[source])
                                   : Network().LoadRequests(eng::AdFormat::Interstitial, kInterUnits[source]);
    }
    int RewardLoads(int source) {
        return source == Mediation ? MediationSdk().LoadRequests("REWARDED", kRewardUnits[source])
                                   : Network().LoadRequests(eng::AdFormat::Rewarded, kRewardUnits[source]);
    }
    int EventCount(const std::string& name) {
        int n = 0;
        // The comparison adds 1 or 0, so the events a, b, a counted for "a" give 2.
        for (auto& e : Analytics().Events()) n += e.name == name;
        return n;
    }
    // The dependency check and what follows it (the launch event and the fetch request) run on a worker
    // thread: wait for them in real time. A failed check ends with its error line, when a log is given.
    void WaitForDependencyCheck(game::AnalyticsManager& manager, const eng::LogCapture* log = nullptr) {
        // No status yet means keep waiting. Available is finished once a fetch request was made,
        // as that comes after the status. For another status the log line is awaited if a log is
        // given; without one the status is enough.
        auto done = [&] {
            auto status = manager.dependencyStatus();
            if (!status) return false;
            if (*status == eng::DependencyStatus::Available) return Analytics().FetchRequests() > 0;
            return !log || log->Contains(eng::DependencyStatusName(*status));
        };
        // At most 1000 rounds of 5 ms, so about five seconds of sleep before giving up. Each round
        // also steps a frame, so game time moves on by an amount that depends on the worker.
        for (int i = 0; i < 1000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step(1);
        }
        ASSERT_TRUE(done()) << "the dependency check did not finish";
    }
};

} // namespace servicestest
