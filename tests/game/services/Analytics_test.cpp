/*
 * Runs the analytics launch sequence against simulated services: dependency check, launch event,
 * fetch of remote values, then storage of the values that were active. Each launch is scripted
 * before LoadStart; stepping the world then lets the fetch answer, and the results are read back
 * from the log, the preferences, the static advert timings and the event counts. Two sets of
 * values matter: those active on the device feed the current launch, and the server's take over
 * for the next one. Integer parsing is checked separately, and a last test follows a whole
 * start-up and searches its log for keys and unit ids.
 */
#include "ServicesFixture.h"
#include "support/NamedCase.h"

namespace servicestest {
namespace {

using Values = std::map<std::string, std::string>;
// These four values fill five preferences, because the 30 of game_time_show_ad ends up in the
// TimeShowAds of both bridges. The checks on stored values below repeat these numbers, so change
// them together.
const Values kValid = {{"rate_type_game", "2"}, {"game_time_show_ad", "30"}, {"time_first_game", "60"}, {"count_pop_up_ads", "5"}};

struct FetchCase : testsupport::NamedCase {
    eng::FetchOutcome outcome;
    Values active;                  // active on the device when the launch starts
    Values server;
    // Each entry is matched as the start of a logged line, so text that varies can be left off the
    // end, as in "Fetch throttled until ". Other lines may come in between.
    std::vector<const char*> lines;  // logged in this order
    bool stored;                    // the values of kValid were stored
};
class FetchOutcomes : public ServicesGame, public testing::WithParamInterface<FetchCase> {};

TEST_P(FetchOutcomes, LogsTheOutcomeAndStoresOnlyWhenTheRatingTypeParses) {
    const auto& c = GetParam();
    // The outcome, the server values and the active values all have to be in place before
    // LoadStart, since the fetch is part of the launch it begins. The log capture also opens
    // first, so that the earliest lines are caught.
    LaterRun();
    EditSimulation([&](eng::ServicesSimulation& s) { s.analytics.fetch = c.outcome; });
    eng::ServicesConfig::SetServerValues(c.server);
    Analytics().SetActiveValues(c.active);
    eng::LogCapture log;
    LoadStart();
    WaitForDependencyCheck(*Facade().analytics, &log);
    StepSeconds(0.5f);

    std::vector<std::string> texts;
    for (auto& l : log.Lines()) texts.push_back(l.text);
    // The search resumes one past the previous match, so one logged line cannot satisfy two
    // entries. If the first entry matches index 3, the second is looked for from index 4, and a
    // line that came earlier counts as missing.
    size_t at = 0;
    for (const char* expected : c.lines) {
        auto it = std::find_if(texts.begin() + long(at), texts.end(),
                               [&](const std::string& t) { return t.rfind(expected, 0) == 0; });
        ASSERT_NE(it, texts.end()) << "missing, or out of order: " << expected;
        at = size_t(it - texts.begin()) + 1;
    }
    auto& prefs = Prefs();
    // The five keys are stored together or not at all: when the rating type does not parse, the
    // valid timings beside it are not stored either.
    for (const char* key : {"RateType", "TimeShowAds", "TimeStartGame", "CountShowAdsPopUp", "Applovin_TimeShowAds"})
        EXPECT_EQ(prefs.HasKey(key), c.stored) << key;
    if (c.stored) {
        EXPECT_EQ(game::AnalyticsManager::RateType(), 2);
        EXPECT_FLOAT_EQ(game::TolvoBridge::TimeShowAds(), 30.f);
        EXPECT_FLOAT_EQ(game::ApplovinBridge::TimeShowAds(), 30.f);
        EXPECT_FLOAT_EQ(game::TolvoBridge::TimeStartGame(), 60.f);
        EXPECT_FLOAT_EQ(game::TolvoBridge::CountShowAdsPopUp(), 5.f);
    }
    // The launch event and the single fetch request do not depend on how the fetch ends, so both
    // counts hold for failed, throttled and cancelled fetches too.
    EXPECT_EQ(EventCount("app_open"), 1);
    EXPECT_EQ(Analytics().FetchRequests(), 1);
}

// The map is taken by value, so each case edits its own copy and kValid stays intact for the
// others. An existing key is overwritten and a new one is added.
Values With(Values v, const std::string& key, const std::string& value) {
    v[key] = value;
    return v;
}
Values Without(Values v, const std::string& key) {
    // Erasing a key that is not there does nothing, so a misspelt key would leave the case with
    // the complete set.
    v.erase(key);
    return v;
}

// Names become part of the test names, so they must be unique within the suite and hold only
// characters that googletest accepts there. The pending case expects the "completed successfully"
// line and then the pending notice, with nothing stored, so that first line alone does not mean
// that values were read.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetchOutcomes,
    testing::Values(
        FetchCase{"Success", eng::FetchOutcome::Success, kValid, kValid,
                  {"Fetching data...", "Fetch completed successfully!"}, true},
        // The values read are those active when the fetch completes; the server's apply next launch.
        FetchCase{"ServerChangeWaitsForTheNextLaunch", eng::FetchOutcome::Success, kValid,
                  With(kValid, "game_time_show_ad", "0"), {"Fetch completed successfully!"}, true},
        FetchCase{"FirstLaunchHasNothingActive", eng::FetchOutcome::Success, {}, kValid,
                  {"Fetch completed successfully!", "Remote value rate_type_game is not an integer"}, false},
        FetchCase{"RatingTypeNotANumber", eng::FetchOutcome::Success, With(kValid, "rate_type_game", "2.5"), kValid,
                  {"Remote value rate_type_game is not an integer"}, false},
        FetchCase{"RatingTypeAbsent", eng::FetchOutcome::Success, Without(kValid, "rate_type_game"), kValid,
                  {"Remote value rate_type_game is not an integer"}, false},
        FetchCase{"Failure", eng::FetchOutcome::Failure, kValid, kValid,
                  {"Fetch encountered an error.", "Fetch failed for unknown reason"}, false},
        FetchCase{"Throttled", eng::FetchOutcome::Throttled, kValid, kValid,
                  {"Fetch encountered an error.", "Fetch throttled until "}, false},
        FetchCase{"Pending", eng::FetchOutcome::Pending, kValid, kValid,
                  {"Fetch completed successfully!", "Latest Fetch call still pending."}, false},
        FetchCase{"Canceled", eng::FetchOutcome::Canceled, kValid, kValid, {"Fetch canceled."}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesGame, ServerValuesBecomeActiveForTheNextLaunch) {
    LaterRun();
    eng::ServicesConfig::SetServerValues(With(kValid, "game_time_show_ad", "0"));
    Analytics().SetActiveValues(kValid);
    LoadStart();
    WaitForDependencyCheck(*Facade().analytics);
    StepSeconds(0.5f);
    // The timing was taken from the old active value, 30, before the server's 0 replaced it. Both
    // lookups below already return "0", which the next launch would read.
    EXPECT_FLOAT_EQ(game::TolvoBridge::TimeShowAds(), 30.f);
    EXPECT_EQ(Analytics().GetValue("game_time_show_ad").StringValue(), "0");
    EXPECT_EQ(Facade().GetConfig("game_time_show_ad"), "0");
}

TEST_F(ServicesGame, MissingDependenciesStopBeforeTheLaunchEventAndTheFetch) {
    LaterRun();
    // With the dependencies unavailable the launch stops early, so the counts below must stay at
    // zero even after time has passed for a fetch to answer.
    EditSimulation([](eng::ServicesSimulation& s) { s.analytics.dependencies = eng::DependencyStatus::UnavailableMissing; });
    eng::LogCapture log;
    LoadStart();
    WaitForDependencyCheck(*Facade().analytics, &log);
    StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_EQ(EventCount("app_open"), 0);
    EXPECT_EQ(Analytics().FetchRequests(), 0);
    Facade().LogEvent("Play_end_game_ad");   // events still reach the service
    EXPECT_EQ(EventCount("Play_end_game_ad"), 1);
}

TEST(RateTypeParse, DecimalIntsOnly) {
    struct Case { const char* text; std::optional<int> value; };
    // Surrounding spaces and one sign are accepted, while fractions, exponents and double signs
    // are rejected whole instead of being cut at the first bad character. 2147483647 is the
    // largest 32-bit int, and one more gives no value instead of wrapping round.
    const Case cases[] = {{"7", 7}, {" -3 ", -3}, {"+4", 4}, {"", std::nullopt}, {"abc", std::nullopt},
                          {"2.5", std::nullopt}, {"1e3", std::nullopt}, {"+-1", std::nullopt},
                          {"2147483648", std::nullopt}, {"2147483647", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(game::AnalyticsManager::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

// ---- start-up as a whole ----

TEST_F(ServicesGame, StartUpLogsItsLinesAndNeverALKeyOrUnitId) {
    // LaterRun is not called here, so this start-up runs as a first launch.
    EditSimulation([](eng::ServicesSimulation& s) {
        s.consent.privacyOptions = eng::PrivacyOptionsRequirement::Required;
    });
    eng::LogCapture log;
    LoadStart();
    WaitForDependencyCheck(*Facade().analytics, &log);
    StepSeconds(1.f);
    Facade().ShowRewardedWaterfall(game::AdAction([] {}), game::AdAction([] {}));
    MediationManager().ShowInterstitial({});
    // The rewarded advert needs stepped time to play before its paid line can reach the log.
    StepSeconds(3.f);
    Facade().RateGame();

    for (const char* line : {"Setting check ads2", "Time start 180", "No Ads show", "Not GDPR require", "Fetching data...",
                             "Loading the interstitial ad.", "Rewarded ad paid 1500 USD."})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_FALSE(Facade().isHaveGDPR);   // read before the first answer came
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
    EXPECT_EQ(eng::Application::OpenedUrls(), std::vector<std::string>{"market://store-link-xyz"});
    EXPECT_EQ(EventCount("app_open"), 1);
    // Every captured line is searched for each string as a substring, so a key or unit id buried
    // inside a longer message fails the test as well.
    for (auto& line : log.Lines())
        for (const char* secret : {"SDKKEY-SECRET-123", "hi-inter", "hi-reward", "mid-inter", "lo-reward", "med-inter",
                                   "med-reward", "med-banner", "med-open", "dev-1"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

} // namespace
} // namespace servicestest
