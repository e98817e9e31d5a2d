/*
 * Exercises the audio adverts from initialisation to closing, through the game's facade on one
 * side and the simulated advert service on the other. The facade's InitOdee starts the service,
 * whose success callback creates the icon; stepping the world then lets an advert become
 * available, and only after that can a show succeed. The tests compare the facade's isShowAudioAd
 * flag with the service's own state, since service callbacks have to clear that flag when an
 * advert ends, is closed or resumes after a pause.
 */
#include <ostream>

#include "ServicesFixture.h"
#include "engine/services/AudioAdService.h"
#include "support/NamedCase.h"

namespace servicestest {
namespace {

// Nothing in the game starts the audio adverts; these tests start them by hand.
class AudioAdverts : public ServicesGame {
protected:
    eng::AudioAdService& Audio() { return world.GetModule<eng::AudioAdService>(); }
    // The facade initialised the service and its icon has an advert to play.
    void ReadyIcon() {
        // InitOdee comes after LoadStart because the facade belongs to the loaded scene. The 0.8 s
        // covers both the initialisation and the first advert's arrival; the test below takes the
        // same time in two steps, 0.2 s and 0.6 s.
        LoadStart();
        Facade().InitOdee();
        StepSeconds(0.8f);
        ASSERT_TRUE(Audio().IsAdAvailable("audio-icon"));
    }
};

TEST_F(AudioAdverts, InitialisationCreatesThePlacedIconAndStopsListening) {
    LaterRun();
    LoadStart();
    eng::LogCapture log;
    Facade().InitOdee();
    EXPECT_EQ(Audio().LogLevel(), eng::AudioAdLogLevel::Debug);
    EXPECT_TRUE(Audio().onInitializationSuccess.HasListeners());
    StepSeconds(0.2f);
    ASSERT_TRUE(Audio().IsInitialized());
    EXPECT_TRUE(log.Contains("Initialization Creat Ad"));
    // One answer removes the listeners of both events, the failure one included, so a later answer
    // cannot create the icon a second time.
    EXPECT_FALSE(Audio().onInitializationSuccess.HasListeners());
    EXPECT_FALSE(Audio().onInitializationFailed.HasListeners());
    auto layout = Audio().IconLayout("audio-icon");
    // The layout is empty until an icon exists, so it is checked before it is dereferenced.
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->position, eng::AudioIconPosition::TopRight);
    EXPECT_EQ(layout->offsetX, 160);
    EXPECT_EQ(layout->offsetY, 0);
    EXPECT_EQ(layout->size, 50);
    StepSeconds(0.6f);
    EXPECT_TRUE(log.Contains("AdOnAvailabilityChanged callback isAvailable: true"));
    EXPECT_FALSE(log.Contains("0d1e2f3a")) << "the app key reached the log";
}

TEST_F(AudioAdverts, AFailedInitialisationLogsItsErrorAndCreatesNothing) {
    EditSimulation([](eng::ServicesSimulation& s) { s.audioAds.initError = "No connection"; });
    LoadStart();
    eng::LogCapture log;
    Facade().InitOdee();
    StepSeconds(0.3f);
    EXPECT_TRUE(log.Contains("Initialization Error: No connection"));
    EXPECT_FALSE(log.Contains("Initialization Creat Ad"));
    EXPECT_FALSE(Audio().IconLayout("audio-icon"));
}

struct GateCase : testsupport::NamedCase {
    int canShowAd, canShowAdFistGame;
    bool advertThere;
    bool plays;
};

class AudioAdvertGate : public AudioAdverts, public testing::WithParamInterface<GateCase> {};

TEST_P(AudioAdvertGate, PlaysOnlyWithBothSwitchesOnAndAnAdvertThere) {
    const GateCase& c = GetParam();
    // The lack of an advert is scripted before the launch, because by the time of the show the
    // service would already have one.
    if (!c.advertThere) EditSimulation([](eng::ServicesSimulation& s) { s.audioAds.fill = false; });
    LaterRun();
    LoadStart();
    Facade().InitOdee();
    StepSeconds(0.8f);
    // Both switches are set after start-up, so the case's values are the ones in force when the
    // show is asked for.
    game::TolvoBridge::SetCanShowAd(c.canShowAd);
    game::TolvoBridge::SetCanShowAdFistGame(c.canShowAdFistGame);
    // Something moved the icon meanwhile; a show puts it back in its place first.
    Audio().SetIconPosition("audio-icon", eng::AudioIconPosition::BottomLeft, 0, 0);
    Facade().ShowAdOdeeo();
    EXPECT_EQ(Audio().IsAdPlaying("audio-icon"), c.plays);
    EXPECT_EQ(Facade().isShowAudioAd, c.plays);
    // BottomLeft serves as a marker. A refused show must leave it there, which proves that the
    // conditions are tested before the icon is moved.
    EXPECT_EQ(Audio().IconLayout("audio-icon")->position,
              c.plays ? eng::AudioIconPosition::TopRight : eng::AudioIconPosition::BottomLeft);
}

// Each refused case differs from Allowed in exactly one condition, so a failure points to the
// check that broke.
INSTANTIATE_TEST_SUITE_P(Cases, AudioAdvertGate,
                         testing::Values(GateCase{"Allowed", 1, 1, true, true},
                                         GateCase{"MasterSwitchOff", 0, 1, true, false},
                                         GateCase{"FirstLaunchGrace", 1, 0, true, false},
                                         GateCase{"NoAdvert", 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioAdverts, TheCloseCallbackClearsTheShowingFlagWhetherItEndsOrIsRemoved) {
    EditSimulation([](eng::ServicesSimulation& s) { s.audioAds.rewardAmount = 3.f; });
    LaterRun();
    ReadyIcon();
    eng::LogCapture log;
    Facade().ShowAdOdeeo();
    ASSERT_TRUE(Facade().isShowAudioAd);
    Step(1);
    Audio().ClickIcon("audio-icon");
    Audio().SetMuted("audio-icon", true);
    // The first advert runs out by itself within this time, which clears the flag without any call
    // to close it.
    StepSeconds(2.1f);
    EXPECT_FALSE(Facade().isShowAudioAd);
    for (const char* line : {"AdOnShow callback", "AdOnClick callback", "AdOnMute callback",
                             "AdOnRewardedPopupAppear callback", "AdOnReward callback with amount: 3",
                             "AdOnAvailabilityChanged callback isAvailable: false"})
        EXPECT_TRUE(log.Contains(line)) << line;

    StepSeconds(0.6f);   // the next advert
    Facade().ShowAdOdeeo();
    ASSERT_TRUE(Facade().isShowAudioAd);
    // Half a second is well short of the advert's length, so it is CloseAdOdeeo that ends this one
    // and not its natural end.
    StepSeconds(0.5f);
    Facade().CloseAdOdeeo();
    Step(1);
    EXPECT_FALSE(Facade().isShowAudioAd);
    EXPECT_FALSE(Audio().IsAdPlaying("audio-icon"));
}

TEST_F(AudioAdverts, ThePauseOfTheApplicationReachesTheServiceAndHoldsTheAdvert) {
    LaterRun();
    ReadyIcon();
    Facade().ShowAdOdeeo();
    StepSeconds(1.f);
    eng::Application::SetPaused(world, true);
    EXPECT_TRUE(Audio().Paused());
    // Three seconds would outlast the advert if it kept playing. It has played 1 s before the
    // pause and gets 1.1 s after it, so it ends after about 2.1 s of play although 5.1 s have
    // passed.
    StepSeconds(3.f);
    EXPECT_TRUE(Facade().isShowAudioAd);
    eng::Application::SetPaused(world, false);
    EXPECT_FALSE(Audio().Paused());
    StepSeconds(1.1f);
    EXPECT_FALSE(Facade().isShowAudioAd);

    // The facade's own pause call must have the same effect on the service as the application's
    // pause above.
    Facade().PauseOdeeo(true);
    EXPECT_TRUE(Audio().Paused());
    Facade().PauseOdeeo(false);
    EXPECT_FALSE(Audio().Paused());
}

} // namespace
} // namespace servicestest
