/*
 * Runs the audio advert service against a scripted simulation. A test edits the script in
 * ServicesConfig, steps the world through simulated time and compares the notifications it
 * gathered, in order, with an expected list. Order matters throughout: the script is set before
 * Initialize, the initialisation delay must pass before CreateIconAd gives a placement, and the
 * fill delay must pass before ShowAd has anything to play. The fixture shares the short delays,
 * the list and the subscriptions, while the last test leaves the world out and reads a script from
 * JSON.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AudioAdService.h"
#include "engine/services/ServicesConfig.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

namespace {

// The accepted form has its digits in groups split by hyphens, in either case. The cases below
// show the same digits refused once the hyphens are gone.
constexpr const char* kKey = "3f2b8c1e-7a4d-4e9b-b6c2-1d5e8f0a9b7c";

class AudioAdTest : public testsupport::WorldTest {
protected:
    std::vector<std::string> heard;   // every notification, in order

    // ServicesConfig is static and outlives a test, so it is cleared before the script is set and
    // again in TearDown. The steps used below are chosen around these numbers: 0.2 s outlasts the
    // 0.1 s initialisation and 0.6 s outlasts the 0.5 s fill.
    void SetUp() override {
        eng::ServicesConfig::Reset();
        Script([](eng::AudioAdScript& a) {
            a.initDelay = 0.1f;
            a.fillDelay = 0.5f;
            a.adSeconds = 2.f;
        });
    }
    void TearDown() override { eng::ServicesConfig::Reset(); }

    // Edits a copy of the whole simulation and writes it back, so a test that changes one value
    // keeps the delays from SetUp.
    template <class F> static void Script(F&& edit) {
        auto sim = eng::ServicesConfig::Simulation();
        edit(sim.audioAds);
        eng::ServicesConfig::SetSimulation(sim);
    }
    eng::AudioAdService& Service() { return world.GetModule<eng::AudioAdService>(); }

    // Keeps what Subscribe returns as long as the fixture lives, well past the end of Listen.
    eng::SubscriptionSet subscriptions;
    // Turns every notification into a word, so that kind, order and count are all checked by
    // comparing one list.
    void Listen(eng::AudioAdPlacementEvents& e) {
        subscriptions += e.onAvailabilityChanged.Subscribe([this](bool a) { heard.push_back(a ? "available" : "unavailable"); });
        subscriptions += e.onShow.Subscribe([this] { heard.push_back("show"); });
        subscriptions += e.onClick.Subscribe([this] { heard.push_back("click"); });
        subscriptions += e.onMute.Subscribe([this](bool m) { heard.push_back(m ? "mute" : "unmute"); });
        subscriptions += e.onRewardedPopupAppear.Subscribe([this] { heard.push_back("popup"); });
        // The cast to int drops the decimals: to_string on 5.f would give "5.000000", not "5".
        subscriptions += e.onReward.Subscribe([this](float a) { heard.push_back("reward " + std::to_string(int(a))); });
        subscriptions += e.onClose.Subscribe([this](eng::AudioAdCloseReason r) {
            // Any reason other than Finished is written down as removed.
            heard.push_back(r == eng::AudioAdCloseReason::Finished ? "close finished" : "close removed");
        });
    }
    // Initialised, with a placement that has an advert to play.
    eng::AudioAdPlacementEvents& ReadyPlacement() {
        Service().Initialize(kKey);
        StepSeconds(0.2f);
        EXPECT_TRUE(Service().IsInitialized());
        eng::AudioAdPlacementEvents* e = Service().CreateIconAd("icon");
        EXPECT_NE(e, nullptr);
        // Listening starts before the fill arrives, so "available" is the first entry. Tests that
        // care about what follows clear the list after this helper.
        Listen(*e);
        StepSeconds(0.6f);
        EXPECT_TRUE(Service().IsAdAvailable("icon"));
        return *e;
    }
};

// ---- initialisation ----

struct InitCase : testsupport::NamedCase {
    std::string key;
    eng::InitOutcome outcome;
    // When set, this error wins over the outcome: the ScriptedError case asks for Complete and
    // still expects a failure.
    std::optional<std::string> scriptedError;
    std::string expected;   // "success", "failed: <error>", or "" for no answer
};

class AudioAdInit : public AudioAdTest, public testing::WithParamInterface<InitCase> {};

TEST_P(AudioAdInit, AnswersOnceOnTheQueueAfterItsDelay) {
    const InitCase& c = GetParam();
    Script([&](eng::AudioAdScript& a) {
        a.initialize = c.outcome;
        a.initError = c.scriptedError;
    });
    std::vector<std::string> answers;
    auto ok = Service().onInitializationSuccess.Subscribe([&] { answers.push_back("success"); });
    auto failed = Service().onInitializationFailed.Subscribe([&](const std::string& e) { answers.push_back("failed: " + e); });
    eng::LogCapture log;
    Service().Initialize(c.key);
    Service().Initialize(c.key);   // a second call while the first runs changes nothing
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    // Three frames have to stay below the 0.1 s delay for the next check to mean anything.
    Step(3);
    EXPECT_TRUE(answers.empty()) << "answered before its delay";
    StepSeconds(1.f);
    std::vector<std::string> expected;
    // For a hang the list must be empty; pushing the empty string would ask for one blank answer
    // instead.
    if (!c.expected.empty()) expected.push_back(c.expected);
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(Service().IsInitialized(), c.expected == "success");
    // An empty string is part of any text, so the search makes sense for a key with content.
    if (!c.key.empty()) {
        EXPECT_FALSE(log.Contains(c.key)) << "the app key reached the log";
    }
}

// NoKey and MalformedKey also script Complete, so their failure comes from the key check and is
// reported through the same failure event as a scripted error.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioAdInit,
    testing::Values(InitCase{"GoodKey", kKey, eng::InitOutcome::Complete, std::nullopt, "success"},
                    InitCase{"UpperCaseKey", "3F2B8C1E-7A4D-4E9B-B6C2-1D5E8F0A9B7C", eng::InitOutcome::Complete,
                             std::nullopt, "success"},
                    InitCase{"NoKey", "", eng::InitOutcome::Complete, std::nullopt, "failed: Invalid app key"},
                    InitCase{"MalformedKey", "3f2b8c1e7a4d4e9bb6c21d5e8f0a9b7c", eng::InitOutcome::Complete,
                             std::nullopt, "failed: Invalid app key"},
                    InitCase{"ScriptedError", kKey, eng::InitOutcome::Complete, "Network unreachable",
                             "failed: Network unreachable"},
                    InitCase{"Hang", kKey, eng::InitOutcome::Hang, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A call made during a running initialisation is ignored, but one made after a failure starts
// afresh. Until one succeeds, CreateIconAd returns null and logs why, so callers must check the
// pointer.
TEST_F(AudioAdTest, AFailedInitialisationMayBeTriedAgainAndPlacementsWaitForIt) {
    eng::LogCapture log;
    EXPECT_EQ(Service().CreateIconAd("icon"), nullptr);
    EXPECT_TRUE(log.Contains("initialised first"));
    Service().Initialize("not a key");
    StepSeconds(0.3f);
    EXPECT_FALSE(Service().IsInitialized());
    Service().Initialize(kKey);
    StepSeconds(0.3f);
    EXPECT_TRUE(Service().IsInitialized());
    EXPECT_NE(Service().CreateIconAd("icon"), nullptr);
}

// ---- placements ----

TEST_F(AudioAdTest, AnAdvertPlaysToItsEndAndTheNextOneComesAfterTheFillDelay) {
    auto& e = ReadyPlacement();
    EXPECT_EQ(&e, Service().CreateIconAd("icon"));   // the same placement again
    Service().SetIconPosition("icon", eng::AudioIconPosition::TopRight, 160, 0);
    Service().SetIconSize("icon", 50);
    auto layout = Service().IconLayout("icon");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->position, eng::AudioIconPosition::TopRight);
    EXPECT_EQ(layout->offsetX, 160);
    EXPECT_EQ(layout->size, 50);

    Service().ShowAd("icon");
    EXPECT_TRUE(Service().IsAdPlaying("icon"));
    EXPECT_FALSE(Service().IsAdAvailable("icon"));
    Service().ShowAd("icon");   // nothing to play while playing
    Step(1);
    Service().ClickIcon("icon");
    Service().SetMuted("icon", true);
    Service().SetMuted("icon", true);   // no change, no notification
    // The advert lasts 2 s: after 1 s it still plays, and the 1.1 s that follow carry it past its
    // end.
    StepSeconds(1.f);
    EXPECT_TRUE(Service().IsAdPlaying("icon"));
    StepSeconds(1.1f);
    EXPECT_FALSE(Service().IsAdPlaying("icon"));
    EXPECT_FALSE(Service().IsAdAvailable("icon"));
    // The next fill is counted from the close, about 0.1 s before this point, so 0.6 s more is
    // enough for the 0.5 s delay.
    StepSeconds(0.6f);
    EXPECT_TRUE(Service().IsAdAvailable("icon"));
    // One "show" and one "mute" prove that the repeated ShowAd and SetMuted calls left no trace.
    EXPECT_EQ(heard, (std::vector<std::string>{"available", "unavailable", "show", "click", "mute", "close finished",
                                               "available"}));
}

TEST_F(AudioAdTest, ARewardedAdvertShowsItsPopupAndPaysBeforeItCloses) {
    // The amount is what brings the popup and the reward; the previous test leaves it alone and
    // sees neither.
    Script([](eng::AudioAdScript& a) { a.rewardAmount = 5.f; });
    ReadyPlacement();
    heard.clear();
    Service().ShowAd("icon");
    // Long enough for the 2 s advert, yet short of the next fill at about 2.5 s, which would add
    // an "available" to the list.
    StepSeconds(2.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"unavailable", "show", "popup", "reward 5", "close finished"}));
}

TEST_F(AudioAdTest, RemovingAPlayingAdvertClosesItWithoutReward) {
    Script([](eng::AudioAdScript& a) { a.rewardAmount = 5.f; });
    ReadyPlacement();
    heard.clear();
    Service().RemoveAd("icon");   // nothing plays: nothing to close
    Service().ShowAd("icon");
    StepSeconds(0.5f);
    Service().RemoveAd("icon");
    Step(1);
    EXPECT_FALSE(Service().IsAdPlaying("icon"));
    // The script does set a reward, so its absence here shows that removal at 0.5 s of 2 s
    // withholds it.
    EXPECT_EQ(heard, (std::vector<std::string>{"unavailable", "show", "close removed"}));
    Service().ClickIcon("icon");   // no advert, nobody to tell
    Step(1);
    EXPECT_EQ(heard.back(), "close removed");
}

// Playing time is 1 s before the pause and 0.9 s after it, 1.9 s in all, so the advert is still
// on. The last 0.2 s brings it to 2.1 s and ends it. Counting the 5 s of pause would have ended it
// long before.
TEST_F(AudioAdTest, PlaybackStandsStillWhileTheApplicationIsPaused) {
    ReadyPlacement();
    Service().ShowAd("icon");
    StepSeconds(1.f);
    Service().OnApplicationPause(true);
    EXPECT_TRUE(Service().Paused());
    StepSeconds(5.f);
    EXPECT_TRUE(Service().IsAdPlaying("icon"));
    Service().OnApplicationPause(false);
    StepSeconds(0.9f);
    EXPECT_TRUE(Service().IsAdPlaying("icon"));
    StepSeconds(0.2f);
    EXPECT_FALSE(Service().IsAdPlaying("icon"));
}

TEST_F(AudioAdTest, APlacementWithoutFillNeverHasAnAdvert) {
    Script([](eng::AudioAdScript& a) { a.fill = false; });
    Service().Initialize(kKey);
    StepSeconds(0.2f);
    Listen(*Service().CreateIconAd("icon"));
    // Ten times the fill delay, so a late fill cannot be mistaken for none.
    StepSeconds(5.f);
    EXPECT_FALSE(Service().IsAdAvailable("icon"));
    Service().ShowAd("icon");
    Step(1);
    EXPECT_FALSE(Service().IsAdPlaying("icon"));
    // Not even "unavailable" is sent: availability starts out false and so has no change to
    // report, and the failed ShowAd is silent too.
    EXPECT_TRUE(heard.empty());
}

TEST(AudioAdConfig, TheScriptIsReadFromTheServicesSettings) {
    eng::ServicesConfig::Reset();
    eng::LogCapture log;
    auto j = nlohmann::ordered_json::parse(R"({"simulation": {"audioAds": {
        "initialize": "hang", "initError": "boom", "initDelay": 0.7, "fill": false, "fillDelay": 3,
        "adSeconds": -1, "rewardAmount": 2}}})");
    // One refused value makes the result false, but the valid entries around it are still applied,
    // as the checks below show.
    EXPECT_FALSE(eng::ServicesConfig::ApplyServicesJson(j, "services.json"));   // adSeconds is refused
    auto a = eng::ServicesConfig::Simulation().audioAds;
    EXPECT_EQ(a.initialize, eng::InitOutcome::Hang);
    EXPECT_EQ(a.initError, "boom");
    EXPECT_FLOAT_EQ(a.initDelay, 0.7f);
    EXPECT_FALSE(a.fill);
    EXPECT_FLOAT_EQ(a.fillDelay, 3.f);
    // Compared with a fresh script instead of a number, so the test follows the default if that
    // changes.
    EXPECT_FLOAT_EQ(a.adSeconds, eng::AudioAdScript{}.adSeconds);
    EXPECT_FLOAT_EQ(a.rewardAmount, 2.f);
    EXPECT_TRUE(log.Contains("simulation/audioAds/adSeconds"));
    // A plain TEST has no TearDown from the fixture, so it must clear the static settings itself
    // for the tests after it.
    eng::ServicesConfig::Reset();
}

} // namespace
