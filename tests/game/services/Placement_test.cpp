/*
 * Tests which advert source shows, what its callbacks do and when new adverts are loaded, using
 * simulated units that fill, fail or hang as scripted. Interstitials and rewarded adverts both try
 * the sources in the order High, Mediation, Medium, Low, but only interstitials are held back by
 * the first-launch grace and the cooldowns. Units are scripted before LoadStart, because start-up
 * requests the first loads, and the world is then stepped until the adverts are ready. What showed
 * is worked out by comparing readiness before and after the call. The remaining tests cover
 * callbacks whose owner is gone and the growing wait between failed mediation loads.
 */
#include "ServicesFixture.h"
#include "support/NamedCase.h"

namespace servicestest {
namespace {

// Step length for the tests that run for seconds at a time; the back-off test uses a finer one
// because it measures when loads happen.
constexpr float kDt = 0.1f;

// ---- interstitial placement ----

struct InterCase : testsupport::NamedCase {
    bool firstRun;          // the first-launch grace is running
    bool networkRecent;     // a network interstitial showed 5 s ago (cooldown 10 s)
    bool mediationRecent;   // a mediation interstitial showed 5 s ago
    // Indexed by source in the order they are tried: High, Mediation, Medium, Low.
    std::array<bool, kSources> ready;
    int shown;              // the source that shows, or -1
};
class ShowInterGame : public ServicesGame, public testing::WithParamInterface<InterCase> {};

TEST_P(ShowInterGame, FirstQualifyingSourceShowsElseAllReload) {
    const auto& c = GetParam();
    if (!c.firstRun) LaterRun();
    // The two families keep separate cooldowns and separate clocks, so both need the 10 s set
    // here.
    game::TolvoBridge::SetTimeShowAds(10.f);
    game::ApplovinBridge::SetTimeShowAds(10.f);
    // A load that hangs neither fills nor fails, so the source stays empty without any retry
    // disturbing the load counts.
    for (int s = 0; s < kSources; ++s)
        if (!c.ready[size_t(s)]) ScriptUnit(kInterUnits[s], eng::AdLoadOutcome::Hang);
    LoadStart();
    // At 11 s even a cooldown counted from time zero is over, so only the clocks set below can
    // block a source. Those are put 5 s back, which leaves half of the 10 s still to run.
    StepSeconds(11.f, kDt);
    float now = float(world.time().time);
    if (c.networkRecent) Facade().lastTimeShowAd = now - 5.f;
    if (c.mediationRecent) MediationFacade().lastTimeShowAd = now - 5.f;
    std::vector<bool> before = InterReady();
    // Stops here if the scripted readiness was not reached, since the comparison after the show
    // would then mean nothing.
    ASSERT_EQ(before, std::vector<bool>(c.ready.begin(), c.ready.end()));
    std::array<int, kSources> loads{};
    for (int s = 0; s < kSources; ++s) loads[size_t(s)] = InterLoads(s);

    Facade().ShowInterGame();

    std::vector<bool> after = InterReady();
    // The source that showed is the one that was ready before and is not any more. If two lost
    // their adverts, the result becomes 99, which matches no expected value and fails the case.
    int shown = -1;
    if (EventCount("Show_Inter_Ads") > 0)   // nothing shown: the reload discards every held advert
        for (int s = 0; s < kSources; ++s)
            if (before[size_t(s)] && !after[size_t(s)]) shown = shown == -1 ? s : 99;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(EventCount("Show_Inter_Ads"), c.shown >= 0 ? 1 : 0);
    EXPECT_EQ(world.GetModule<eng::AdvertScreen>().Showing(), c.shown >= 0);
    if (c.shown == -1) {
        // When nothing shows, every source is asked for exactly one new load, including those that
        // still held an advert.
        for (int s = 0; s < kSources; ++s) EXPECT_EQ(InterLoads(s), loads[size_t(s)] + 1) << "source " << s;
    }
    // Only the family that showed restarts its clock.
    bool network = c.shown == High || c.shown == Medium || c.shown == Low;
    // The exact comparison of floats works because the world is not stepped between reading now
    // and the show, so a restarted clock holds the very same value.
    EXPECT_EQ(Facade().lastTimeShowAd == now, network);
    EXPECT_EQ(MediationFacade().lastTimeShowAd == now, c.shown == Mediation);
}

// The network cooldown holds back High, Medium and Low together, which leaves only Mediation. In
// the mediation cooldown case High is left empty, as it would otherwise show first and hide the
// fall to Medium.
INSTANTIATE_TEST_SUITE_P(
    Gates, ShowInterGame,
    testing::Values(
        InterCase{"HighFirst", false, false, false, {true, true, true, true}, High},
        InterCase{"MediationWhenHighEmpty", false, false, false, {false, true, true, true}, Mediation},
        InterCase{"MediumAfterHighAndMediation", false, false, false, {false, false, true, true}, Medium},
        InterCase{"LowLast", false, false, false, {false, false, false, true}, Low},
        InterCase{"NothingReadyReloadsEverySource", false, false, false, {false, false, false, false}, -1},
        InterCase{"FirstLaunchGraceBlocksAll", true, false, false, {true, true, true, true}, -1},
        InterCase{"NetworkCooldownLeavesMediation", false, true, false, {true, true, true, true}, Mediation},
        InterCase{"MediationCooldownFallsToMedium", false, false, true, {false, true, true, true}, Medium},
        InterCase{"BothCooldownsShowNothing", false, true, true, {true, true, true, true}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- rewarded waterfall ----

struct RewardCase : testsupport::NamedCase {
    std::array<bool, kSources> ready;
    int shown;
};
class RewardedWaterfall : public ServicesGame, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedWaterfall, FirstReadySourceShowsElseReloadsAndNeverCallsBack) {
    const auto& c = GetParam();
    LaterRun();
    for (int s = 0; s < kSources; ++s)
        if (!c.ready[size_t(s)]) ScriptUnit(kRewardUnits[s], eng::AdLoadOutcome::Hang);
    LoadStart();
    StepSeconds(1.f, kDt);   // no grace and no cooldown apply to rewarded adverts
    std::vector<bool> before = RewardReady();
    ASSERT_EQ(before, std::vector<bool>(c.ready.begin(), c.ready.end()));
    std::array<int, kSources> loads{};
    for (int s = 0; s < kSources; ++s) loads[size_t(s)] = RewardLoads(s);
    int completed = 0, failed = 0;
    Facade().ShowRewardedWaterfall(game::AdAction([&] { ++completed; }), game::AdAction([&] { ++failed; }));
    // Readiness is read before any step, so a reload cannot yet have refilled the source that
    // showed.
    std::vector<bool> after = RewardReady();
    int shown = -1;
    for (int s = 0; s < kSources; ++s)
        if (before[size_t(s)] && !after[size_t(s)]) shown = s;
    EXPECT_EQ(shown, c.shown);
    StepSeconds(2.f, kDt);
    if (c.shown == -1) {
        for (int s = 0; s < kSources; ++s) EXPECT_EQ(RewardLoads(s), loads[size_t(s)] + 1) << "source " << s;
        // With no source ready neither action runs, so a caller cannot count on one of the two
        // always being called.
        EXPECT_EQ(completed + failed, 0);
    } else {
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(failed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Order, RewardedWaterfall,
    testing::Values(RewardCase{"High", {true, true, true, true}, High},
                    RewardCase{"Mediation", {false, true, true, true}, Mediation},
                    RewardCase{"Medium", {false, false, true, true}, Medium},
                    RewardCase{"Low", {false, false, false, true}, Low},
                    RewardCase{"NoSource", {false, false, false, false}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what completes a rewarded advert ----

struct CompletionCase : testsupport::NamedCase {
    bool mediation;
    eng::AdShowOutcome show;
    int completed, failed;
};
class RewardCompletion : public ServicesGame, public testing::WithParamInterface<CompletionCase> {};

TEST_P(RewardCompletion, PaysOnlyForAnAdvertSeenToTheEnd) {
    const auto& c = GetParam();
    LaterRun();
    // The competing source is left hanging so that the waterfall must land on the one under test:
    // without High it reaches Mediation, which comes before Medium and Low.
    ScriptUnit(c.mediation ? "hi-reward" : "med-reward", eng::AdLoadOutcome::Hang);
    ScriptUnit(c.mediation ? "med-reward" : "hi-reward", eng::AdLoadOutcome::Fill, c.show);
    LoadStart();
    StepSeconds(1.f, kDt);
    int completed = 0, failed = 0;
    Facade().ShowRewardedWaterfall(game::AdAction([&] { ++completed; }), game::AdAction([&] { ++failed; }));
    StepSeconds(2.f, kDt);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(failed, c.failed);
    // The revenue notice arrives for a skipped advert too; it no longer pays.
    EXPECT_EQ(EventCount("ad_impression"), c.show == eng::AdShowOutcome::FailToOpen ? 0 : 1);
}

// A skipped advert runs the second action, while a network advert that fails to open runs neither
// of them.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardCompletion,
    testing::Values(CompletionCase{"NetworkWatched", false, eng::AdShowOutcome::Watched, 1, 0},
                    CompletionCase{"NetworkSkipped", false, eng::AdShowOutcome::Skipped, 0, 1},
                    CompletionCase{"NetworkFailedToOpen", false, eng::AdShowOutcome::FailToOpen, 0, 0},
                    CompletionCase{"MediationWatched", true, eng::AdShowOutcome::Watched, 1, 0},
                    CompletionCase{"MediationSkipped", true, eng::AdShowOutcome::Skipped, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- loads per close ----

struct CloseCase : testsupport::NamedCase {
    bool mediation, rewarded;
};
class LoadsPerClose : public ServicesGame, public testing::WithParamInterface<CloseCase> {};

TEST_P(LoadsPerClose, EveryClosedAdvertAsksForTwoLoadsAndRunsItsActionOnce) {
    const auto& c = GetParam();
    LaterRun();
    LoadStart();
    StepSeconds(1.f, kDt);
    int source = c.mediation ? Mediation : High;
    int before = c.rewarded ? RewardLoads(source) : InterLoads(source);
    int actions = 0;
    // The rewarded calls get the same action for success and failure, so a count of one shows that
    // exactly one of the two ran.
    game::AdAction action([&] { ++actions; });
    bool shown = false;
    // The managers are called directly instead of through the waterfall, so the family under test
    // shows whatever the other sources hold.
    if (c.mediation && c.rewarded) shown = MediationManager().ShowReward(action, action);
    if (c.mediation && !c.rewarded) shown = MediationManager().ShowInterstitial(action);
    if (!c.mediation && c.rewarded) shown = Facade().adsHigh->ShowRewarded(action, action);
    if (!c.mediation && !c.rewarded) shown = Facade().adsHigh->ShowInterstial(action);
    ASSERT_TRUE(shown);
    StepSeconds(1.5f, kDt);
    int after = c.rewarded ? RewardLoads(source) : InterLoads(source);
    // Two loads per closed advert is the count expected of both families and both formats; a
    // change to when either one reloads will show up here.
    EXPECT_EQ(after - before, 2);
    EXPECT_EQ(actions, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadsPerClose,
                         testing::Values(CloseCase{"NetworkInterstitial", false, false},
                                         CloseCase{"NetworkRewarded", false, true},
                                         CloseCase{"MediationInterstitial", true, false},
                                         CloseCase{"MediationRewarded", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- callbacks that outlive their scene ----

struct Panel final : eng::Component {};

TEST_F(ServicesGame, ACallbackWhoseOwnerWasUnloadedIsDropped) {
    LaterRun();
    LoadStart();
    StepSeconds(1.f, kDt);
    eng::LogCapture log;
    auto panel = Make("RewardPanel").AddComponent<Panel>();
    int paid = 0, failed = 0;
    // Bound ties both actions to the panel, so they are dropped once it is destroyed instead of
    // running on captured state that belongs to an unloaded scene.
    Facade().ShowRewardedWaterfall(game::AdAction::Bound(*panel, [&] { ++paid; }),
                                   game::AdAction::Bound(*panel, [&] { ++failed; }));
    // The scene changes while the advert is still showing. The panel goes with its scene within
    // two steps, and the advert then ends during the 2 s that follow, when its owner no longer
    // exists.
    ASSERT_TRUE(world.LoadScene("Menu"));
    Step(2, kDt);
    EXPECT_FALSE(panel);
    StepSeconds(2.f, kDt);
    EXPECT_EQ(paid + failed, 0);
    EXPECT_TRUE(log.Contains("Advert callback dropped"));
    ASSERT_TRUE(game::TolvoBridge::instance);   // the services survived the load
    EXPECT_TRUE(Facade().adsHigh);
}

// ---- mediation back-off ----

TEST_F(ServicesGame, MediationBackOffDoublesToSixtyFourAndResetsOnALoad) {
    LaterRun();
    ScriptUnit("med-inter", eng::AdLoadOutcome::Fail);
    // With no load delay a failure comes back at once, so the gap between two loads is the
    // back-off wait alone.
    EditSimulation([](eng::ServicesSimulation& s) { s.units["med-inter"].loadDelay = 0.f; });
    LoadStart();
    constexpr float dt = 0.05f;
    std::vector<double> loadTimes;
    // Records the time of each load requested while it runs. It starts from the current count, so
    // earlier loads are left out, and several loads within one step each get an entry with the
    // same time.
    auto watch = [&](float seconds) {
        int seen = InterLoads(Mediation);
        for (int i = 0; i < int(seconds / dt); ++i) {
            world.Step(dt);
            int now = InterLoads(Mediation);
            for (; seen < now; ++seen) loadTimes.push_back(world.time().time);
        }
    };
    // The waits add up to 190 s and the extra second absorbs the rounding to steps. Loads fall at
    // about 0, 2, 6, 14, 30, 62, 126 and 190 s, which makes eight, and the next would come only at
    // about 254 s.
    watch(2.f + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    ASSERT_EQ(loadTimes.size(), 8u);
    // The wait doubles with each failure up to 64 s and then stays there, which is why 64 appears
    // twice. The tolerance of 0.25 s allows for five steps of 0.05 s.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], expected[i], 0.25) << "retry " << i + 1;
    EXPECT_EQ(MediationManager().retryAttemptInter, 8);   // the first load and seven retries failed

    // A successful load resets the series.
    ScriptUnit("med-inter", eng::AdLoadOutcome::Fill);
    // The longest wait is 64 s, so 65 s is enough for the pending retry to come round and fill.
    watch(65.f);
    EXPECT_EQ(MediationManager().retryAttemptInter, 0);
    EXPECT_TRUE(MediationManager().isAvailableInter());
    ScriptUnit("med-inter", eng::AdLoadOutcome::Fail);
    EditSimulation([](eng::ServicesSimulation& s) { s.units["med-inter"].loadDelay = 0.f; });
    loadTimes.clear();
    MediationManager().LoadInterstitial();
    // The load just requested is entered by hand, because watch counts only loads made after it
    // starts.
    loadTimes.push_back(world.time().time);
    // The retry is due after 2 s and the one after it only at about 6 s, so 3 s catches exactly
    // one. Had the series not been reset, the first wait would still be 64 s and nothing would be
    // recorded.
    watch(3.f);
    ASSERT_EQ(loadTimes.size(), 2u);
    EXPECT_NEAR(loadTimes[1] - loadTimes[0], 2.0, 0.25);
}

} // namespace
} // namespace servicestest
