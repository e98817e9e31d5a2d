/*
 * Checks the simulated services together with the settings that script them: advert loading and
 * showing, mediation, analytics and consent. Most tests write a script into the static
 * ServicesConfig, call a service in the fixture's world, step time past the scripted delay and
 * look at the callbacks. Because answers come after the call, the locals that callbacks write to
 * must outlive the steps. Two tests build a second world to see what a later launch remembers, and
 * the analytics tests also use real threads, which stepping does not drive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "support/TempFolder.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/MediationService.h"
#include "engine/services/ServicesConfig.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

namespace {

using Json = nlohmann::ordered_json;

class ServicesTest : public testsupport::WorldTest {
protected:
    // A folder of its own for each test, so the analytics file read back below holds that test's
    // events alone.
    eng::test::TempFolder data;
    // Initialisation takes no time here, so a couple of frames are enough for it. A unit loads in
    // 0.5 s and is watched for 1 s, which is why tests step 0.6 s after a load and more than 1 s
    // after a show.
    void SetUp() override {
        eng::DataFolder::Set(data.path);
        eng::ServicesConfig::Reset();
        eng::ServicesSimulation sim;
        sim.adNetworkInitDelay = 0.f;
        sim.mediationInitDelay = 0.f;
        sim.defaultUnit.loadDelay = 0.5f;
        sim.defaultUnit.watchSeconds = 1.f;
        sim.defaultUnit.skipSeconds = 0.5f;
        eng::ServicesConfig::SetSimulation(sim);
    }
    void TearDown() override { eng::ServicesConfig::Reset(); }
};

// ---- settings ----

TEST(ServicesConfigTest, BadEntriesKeepTheirDefaultsAndUnitIdsStayOutOfTheLog) {
    eng::ServicesConfig::Reset();
    eng::LogCapture log;
    Json j = Json::parse(R"({
        "account": {"adNetwork": {"High": {"interstitial": "secret-unit-77"}}},
        "simulation": {"defaultUnit": {"loadDelay": -2, "show": "maybe", "watchSeconds": 4},
                       "units": {"secret-unit-77": {"load": "sometimes", "errorCode": 9}},
                       "analytics": {"fetch": "throttled"}}})");
    // False reports that something was refused, not that the file was dropped: watchSeconds and
    // the analytics outcome from the same text are in force below.
    EXPECT_FALSE(eng::ServicesConfig::ApplyServicesJson(j, "services.json"));
    auto sim = eng::ServicesConfig::Simulation();
    EXPECT_FLOAT_EQ(sim.defaultUnit.loadDelay, eng::UnitScript{}.loadDelay);
    EXPECT_EQ(sim.defaultUnit.show, eng::AdShowOutcome::Watched);
    EXPECT_FLOAT_EQ(sim.defaultUnit.watchSeconds, 4.f);
    EXPECT_EQ(sim.analytics.fetch, eng::FetchOutcome::Throttled);
    auto unit = eng::ServicesConfig::Unit("secret-unit-77");
    // An unknown word falls back to Fill, while errorCode beside it is kept, so entries are judged
    // one by one and not per unit.
    EXPECT_EQ(unit.load, eng::AdLoadOutcome::Fill);
    EXPECT_EQ(unit.errorCode, 9);
    EXPECT_FLOAT_EQ(unit.watchSeconds, 4.f);   // a unit starts from the default unit
    EXPECT_EQ(eng::ServicesConfig::AccountString("/adNetwork/High/interstitial"), "secret-unit-77");
    // A path that leads nowhere gives an empty string, so callers have to treat empty as not
    // configured.
    EXPECT_EQ(eng::ServicesConfig::AccountString("/adNetwork/Low/interstitial"), "");
    // The three are loadDelay at -2, show as "maybe" and the unit's load as "sometimes".
    EXPECT_EQ(log.Count("the default is kept"), 3);
    // The refused load sits under the unit's id, so a message quoting its full path would give the
    // id away.
    EXPECT_FALSE(log.Contains("secret-unit-77"));
}

TEST(ServicesConfigTest, MissingOrBrokenFilesGiveDefaults) {
    eng::test::TempFolder folder;
    // The text breaks off in the middle of an object, so parsing fails.
    eng::test::WriteBytes(folder / "services.json", "{\"simulation\": {\"units\": ");
    eng::ServicesConfig::Reset();
    // Scripted beforehand to show that a failed Load clears earlier settings: the unit answers
    // Fill afterwards, not Hang.
    eng::ServicesConfig::ScriptUnit("u", eng::UnitScript{eng::AdLoadOutcome::Hang});
    eng::LogCapture log;
    EXPECT_FALSE(eng::ServicesConfig::Load(folder.path));
    // Loaded says that loading was attempted, not that it worked, so it is true right after Load
    // returned false.
    EXPECT_TRUE(eng::ServicesConfig::Loaded());
    EXPECT_EQ(eng::ServicesConfig::Unit("u").load, eng::AdLoadOutcome::Fill);
    EXPECT_TRUE(eng::ServicesConfig::ServerValues().empty());
    EXPECT_TRUE(log.Contains("services.json:1:"));
    EXPECT_TRUE(log.Contains("remote_config.json: missing"));
    eng::ServicesConfig::Reset();
}

// ---- ad network ----

struct LoadCase : testsupport::NamedCase {
    eng::AdLoadOutcome outcome;
    // Both false means that no answer is expected at all, which is the Hang case.
    bool loaded, failed;
};
class AdNetworkLoad : public ServicesTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(AdNetworkLoad, AnswersAfterTheDelayOnRealTime) {
    const auto& c = GetParam();
    // Starting from the default unit keeps the 0.5 s load delay from the fixture; a fresh
    // UnitScript would bring its own.
    eng::UnitScript script = eng::ServicesConfig::Simulation().defaultUnit;
    script.load = c.outcome;
    script.errorCode = 3;
    eng::ServicesConfig::ScriptUnit("unit-a", script);
    world.time().timeScale = 0.f;   // adverts load while the game stands still
    auto& network = world.GetModule<eng::AdNetwork>();
    std::shared_ptr<eng::AdNetworkAd> ad;
    std::optional<eng::AdError> error;
    int answers = 0;
    network.LoadRewarded("unit-a", {}, [&](std::shared_ptr<eng::AdNetworkAd> a, std::optional<eng::AdError> e) {
        ad = std::move(a);
        error = e;
        ++answers;
    });
    EXPECT_EQ(answers, 0);   // never inside the call
    // 0.4 s falls short of the 0.5 s delay and the 0.2 s after it passes it, so the answer is
    // pinned between the two.
    StepSeconds(0.4f);
    EXPECT_EQ(answers, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(answers, c.outcome == eng::AdLoadOutcome::Hang ? 0 : 1);
    // The long wait gives a hung load time to answer wrongly, and shows that a filled advert can
    // still be shown seconds later.
    StepSeconds(5.f);
    EXPECT_EQ(bool(ad && ad->CanShowAd()), c.loaded);
    EXPECT_EQ(error.has_value(), c.failed);
    if (c.failed) {
        EXPECT_EQ(error->code, 3);
    }
    // Requests are counted by format and unit when made, whatever comes of them, so a hang counts
    // as one too.
    EXPECT_EQ(network.LoadRequests(eng::AdFormat::Rewarded, "unit-a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdNetworkLoad,
                         testing::Values(LoadCase{"Fill", eng::AdLoadOutcome::Fill, true, false},
                                         LoadCase{"Fail", eng::AdLoadOutcome::Fail, false, true},
                                         LoadCase{"Hang", eng::AdLoadOutcome::Hang, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShowCase : testsupport::NamedCase {
    eng::AdShowOutcome outcome;
    // Compared as one exact string: the words carry a trailing space, except "closed" and
    // "failed", which end a run.
    const char* sequence;
};
class AdNetworkShow : public ServicesTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(AdNetworkShow, NotificationsComeInOrderAndOnlyAWatchedAdvertEarns) {
    const auto& c = GetParam();
    eng::UnitScript script = eng::ServicesConfig::Simulation().defaultUnit;
    script.show = c.outcome;
    eng::ServicesConfig::ScriptUnit("unit-r", script);
    auto& network = world.GetModule<eng::AdNetwork>();
    std::shared_ptr<eng::AdNetworkAd> ad;
    network.LoadRewarded("unit-r", {}, [&](auto a, auto) { ad = a; });
    StepSeconds(0.6f);
    ASSERT_TRUE(ad);
    std::string seen;
    // The handlers are in place before Show, so nothing it reports can be missed.
    ad->onAdFullScreenContentOpened = [&] { seen += "opened "; };
    ad->onAdImpressionRecorded = [&] { seen += "impression "; };
    ad->onAdPaid = [&](const eng::AdValue& v) { seen += "paid:" + std::to_string(v.valueMicros) + " "; };
    ad->onAdFullScreenContentClosed = [&] { seen += "closed"; };
    ad->onAdFullScreenContentFailed = [&](const eng::AdError&) { seen += "failed"; };
    ad->Show([&](const eng::AdReward&) { seen += "earned "; });
    // Show uses the advert up at once, even in the case where it then fails to open.
    EXPECT_FALSE(ad->CanShowAd());
    ad.reset();   // released while showing: it still reports its close
    StepSeconds(2.f);
    EXPECT_EQ(seen, c.sequence);
    // The screen must be free again after each outcome, since it takes one advert at a time.
    EXPECT_FALSE(world.GetModule<eng::AdvertScreen>().Showing());
}

// A skipped advert still records its impression and its 1500 micros; it loses just the "earned"
// step. One that fails to open reports the failure and nothing else.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdNetworkShow,
                         testing::Values(ShowCase{"Watched", eng::AdShowOutcome::Watched, "opened impression paid:1500 earned closed"},
                                         ShowCase{"Skipped", eng::AdShowOutcome::Skipped, "opened impression paid:1500 closed"},
                                         ShowCase{"FailToOpen", eng::AdShowOutcome::FailToOpen, "failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, WindowedAdvertWaitsForItsCloseButton) {
    auto& screen = world.GetModule<eng::AdvertScreen>();
    screen.SetAutoClose(false);
    std::vector<bool> closes;
    // Builds a new session for each Begin, all reporting to the same list. The refused one adds
    // nothing, so three calls to Begin leave two entries.
    auto session = [&] {
        return eng::AdvertSession{"Rewarded", 1.f, 1.f, [&](bool completed) { closes.push_back(completed); }};
    };
    ASSERT_TRUE(screen.Begin(session()));
    EXPECT_FALSE(screen.Begin(session()));   // one at a time
    StepSeconds(0.5f);
    // The tolerance leaves room for time moving in whole frames.
    EXPECT_NEAR(screen.SecondsLeft(), 0.5f, 0.05f);
    screen.Close();   // closed early: not seen to the end
    Step(1);
    ASSERT_TRUE(screen.Begin(session()));
    // With automatic closing off, the advert stays up long after its 1 s has run out. Closing it
    // now counts as completed, unlike the first one, closed at 0.5 s.
    StepSeconds(5.f);
    EXPECT_TRUE(screen.Showing());
    screen.Close();
    Step(1);
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
}

// ---- mediation ----

TEST_F(ServicesTest, MediationNeedsAKeyAndRewardsBeforeHiding) {
    auto& mediation = world.GetModule<eng::MediationService>();
    eng::LogCapture log;
    // Without a key the call logs and gives up, leaving the service able to initialise once
    // SetSdkKey has been called.
    mediation.InitializeSdk();
    Step(2);
    EXPECT_FALSE(mediation.IsInitialized());
    EXPECT_TRUE(log.Contains("no SDK key"));

    std::string seen;
    auto s1 = mediation.onSdkInitialized.Subscribe([&] { seen += "init "; });
    auto s2 = mediation.rewarded.onAdLoaded.Subscribe([&](const std::string&, const eng::MediationAdInfo&) { seen += "loaded "; });
    auto s3 = mediation.rewarded.onAdDisplayed.Subscribe([&](const std::string&, const eng::MediationAdInfo&) { seen += "displayed "; });
    auto s4 = mediation.rewarded.onAdRevenuePaid.Subscribe([&](const std::string&, const eng::MediationAdInfo& i) {
        seen += "revenue:" + i.adFormat + " ";
    });
    auto s5 = mediation.rewarded.onAdReceivedReward.Subscribe(
        [&](const std::string&, const eng::MediationReward&, const eng::MediationAdInfo&) { seen += "reward "; });
    auto s6 = mediation.rewarded.onAdHidden.Subscribe([&](const std::string&, const eng::MediationAdInfo&) { seen += "hidden"; });
    mediation.SetSdkKey("key");
    mediation.InitializeSdk();
    Step(2);
    mediation.LoadRewardedAd("rw");
    StepSeconds(0.6f);
    ASSERT_TRUE(mediation.IsRewardedAdReady("rw"));
    mediation.ShowRewardedAd("rw");
    // Ready turns false within ShowRewardedAd itself, so a second show cannot start on the same
    // advert.
    EXPECT_FALSE(mediation.IsRewardedAdReady("rw"));
    StepSeconds(1.5f);
    // The reward must come before the hide, because game code may resume as soon as the advert is
    // hidden. The single "init" also shows that the attempt without a key sent no event.
    EXPECT_EQ(seen, "init loaded displayed revenue:REWARDED reward hidden");
    EXPECT_FALSE(log.Contains("key\n"));
}

// ---- analytics ----

TEST_F(ServicesTest, EventsGoToTheFileInOrderFromAnyThread) {
    auto& analytics = world.GetModule<eng::AnalyticsService>();
    // The explicit types choose how a value is stored: a 64-bit integer, a string and a double,
    // written below as 1500, "USD" and 0.5.
    analytics.LogEvent("ad_impression", {{"valuemicros", int64_t(1500)}, {"currency", std::string("USD")}, {"value", 0.5}});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) analytics.LogEvent("tick");
        });
    // The threads are joined before the file is read, so the ticks they logged must already be in
    // it.
    for (auto& t : threads) t.join();
    analytics.LogEvent("");
    std::ifstream in(data / "analytics.jsonl");
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // One impression and 4 times 50 ticks make 201; the event with the empty name is dropped.
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[0], R"({"event":"ad_impression","params":{"valuemicros":1500,"currency":"USD","value":0.5}})");
    // An exact match per line also catches two threads writing into each other's text.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], R"({"event":"tick","params":{}})");
    EXPECT_EQ(analytics.Events().size(), 201u);
}

TEST_F(ServicesTest, DependencyCheckRunsOnAWorkerAndActivationWaitsAFrame) {
    eng::ServicesConfig::SetServerValues({{"game_time_show_ad", "30"}});
    auto& analytics = world.GetModule<eng::AnalyticsService>();
    // Both flags are written on the worker and read here, so they have to be atomic.
    std::atomic<bool> offMainThread{false};
    std::atomic<bool> done{false};
    auto mainThread = std::this_thread::get_id();
    analytics.CheckAndFixDependenciesAsync([&](eng::DependencyStatus s) {
        // Stored before done, so whoever sees done as true also sees the final value of this flag.
        offMainThread = std::this_thread::get_id() != mainThread && s == eng::DependencyStatus::Available;
        done = true;
    });
    // The worker runs in real time, not in world steps, so the wait sleeps, and gives up after
    // about 1 s (200 times 5 ms).
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(offMainThread);

    bool fetched = false;
    analytics.FetchAsync(0.0, [&](const eng::FetchTask& t) { fetched = t.isCompleted && !t.isFaulted; });
    StepSeconds(0.5f);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(analytics.Info().lastFetchStatus, eng::LastFetchStatus::Success);
    analytics.ActivateAsync();
    // Fetched values stay hidden until activation, and activation itself takes effect with the
    // next step.
    EXPECT_FALSE(analytics.GetValue("game_time_show_ad").present);   // not yet active
    Step(1);
    EXPECT_EQ(analytics.GetValue("game_time_show_ad").LongValue(), 30);
    // An absent key reads as zero and as an empty string, so present is what tells it from a real
    // zero.
    EXPECT_EQ(analytics.GetValue("absent").LongValue(), 0);
    EXPECT_EQ(analytics.GetValue("absent").StringValue(), "");

    // The next launch starts with what was active.
    eng::World next;
    // No fetch or activation happens in this world; the value was kept by the first one.
    EXPECT_EQ(next.GetModule<eng::AnalyticsService>().GetValue("game_time_show_ad").LongValue(), 30);
}

TEST_F(ServicesTest, AHungDependencyCheckDoesNotHoldTheWorldOpen) {
    auto sim = eng::ServicesConfig::Simulation();
    sim.analytics.dependencyCheck = eng::InitOutcome::Hang;
    eng::ServicesConfig::SetSimulation(sim);
    bool called = false;
    {
        // The world is destroyed at the end of this scope with the check still hanging. If its
        // destructor waited for an answer, the test would not return.
        eng::World w;
        w.GetModule<eng::AnalyticsService>().CheckAndFixDependenciesAsync([&](eng::DependencyStatus) { called = true; });
    }
    EXPECT_FALSE(called);
}

// ---- consent ----

TEST_F(ServicesTest, ConsentRequirementIsKnownOnlyAfterTheFirstAnswer) {
    auto sim = eng::ServicesConfig::Simulation();
    sim.consent.privacyOptions = eng::PrivacyOptionsRequirement::Required;
    sim.consent.formRequired = true;
    eng::ServicesConfig::SetSimulation(sim);
    {
        eng::World first;
        auto& consent = first.GetModule<eng::ConsentService>();
        bool answered = false, dismissed = false;
        consent.Update({}, [&](std::optional<eng::FormError> e) { answered = !e; });
        // Asked right after Update, before any step, so the script's Required must not show
        // through yet.
        EXPECT_EQ(consent.PrivacyOptionsRequirementStatus(), eng::PrivacyOptionsRequirement::Unknown);
        // This world is separate from the fixture's, so it is stepped by hand.
        for (int i = 0; i < 30; ++i) first.Step(kFrame);
        ASSERT_TRUE(answered);
        EXPECT_EQ(consent.Status(), eng::ConsentStatus::Required);
        // The form needs the status from the answer above, so it is asked for after Update has
        // finished. Dismissing it moves the status from Required to Obtained.
        consent.LoadAndShowConsentFormIfRequired([&](std::optional<eng::FormError> e) { dismissed = !e; });
        for (int i = 0; i < 70; ++i) first.Step(kFrame);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(consent.Status(), eng::ConsentStatus::Obtained);
    }
    // Update is not called here, so both answers come from what the first world left behind.
    eng::World second;
    EXPECT_EQ(second.GetModule<eng::ConsentService>().PrivacyOptionsRequirementStatus(),
              eng::PrivacyOptionsRequirement::Required);
    EXPECT_EQ(second.GetModule<eng::ConsentService>().Status(), eng::ConsentStatus::Obtained);
}

} // namespace
