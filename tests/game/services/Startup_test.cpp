/*
 * Checks that start-up goes on whatever the services do, and that work handed over by other
 * threads runs on the main thread. The first tests load the start scene through the fixture, step
 * game time and read scene names, preferences and log lines. The settings test uses no world and
 * needs to run before anything in the process has loaded the content. The dispatcher tests use a
 * plain world and judge by the order in which queued actions ran.
 */
#include <atomic>
#include <thread>

#include "ServicesFixture.h"
#include "game/services/CheckNetwork.h"
#include "game/services/CheckTimeFirstGame.h"
#include "game/services/ServicesContent.h"
#include "support/GameTypesOnce.h"

namespace servicestest {
namespace {

TEST_F(ServicesGame, LoaderReachesMenuAtFourSecondsWithEverySdkHung) {
    ScriptUnit("hi-inter", eng::AdLoadOutcome::Hang);
    // Scripted before LoadStart, so the SDKs hang from their very first call and not from some
    // later moment.
    EditSimulation([](eng::ServicesSimulation& s) {
        s.adNetworkInit = eng::InitOutcome::Hang;
        s.mediationInit = eng::InitOutcome::Hang;
        s.analytics.dependencyCheck = eng::InitOutcome::Hang;
        s.consent.answer = eng::InitOutcome::Hang;
        s.defaultUnit.load = eng::AdLoadOutcome::Hang;
    });
    LoadStart();
    // 3.9 seconds and then 0.2 more bracket the four-second mark. A loader that waited for one of
    // the hung SDKs would still be on Start at 4.1.
    StepSeconds(3.9f);
    EXPECT_EQ(world.ActiveScene().Name(), "Start");
    StepSeconds(0.2f);
    EXPECT_EQ(world.ActiveScene().Name(), "Menu");
    // The services live on in the persistent scene, still waiting.
    ASSERT_TRUE(game::TolvoBridge::instance);
    EXPECT_TRUE(Facade().adsHigh && Facade().gdpr && Facade().analytics);
    EXPECT_TRUE(game::ApplovinBridge::instance && MediationFacade().adsApplovin);
    EXPECT_TRUE(game::CheckNetwork::instance && game::CheckTimeFirstGame::instance);
    EXPECT_FALSE(Facade().adsHigh->isReadyInter());
    EXPECT_TRUE(eng::World::Current()->Find("MainThreadExecuter"));
}

TEST_F(ServicesGame, FirstLaunchGraceEndsAfterTimeStartGameOfGameTime) {
    game::TolvoBridge::SetTimeStartGame(5.f);
    eng::LogCapture log;
    LoadStart();
    // With a grace of 5 seconds, 2 count here, the 10 at time scale 0 count nothing, and 2.5 more
    // make 4.5, so adverts are still held back. One further second makes 5.5 and ends the grace.
    StepSeconds(2.f, 0.1f);
    world.time().timeScale = 0.f;   // paused: the grace does not run down
    StepSeconds(10.f, 0.1f);
    world.time().timeScale = 1.f;
    StepSeconds(2.5f, 0.1f);
    EXPECT_EQ(game::TolvoBridge::CanShowAdFistGame(), 0);
    StepSeconds(1.f, 0.1f);
    EXPECT_EQ(game::TolvoBridge::CanShowAdFistGame(), 1);
    EXPECT_TRUE(log.Contains("Time start 5"));
    // "No Ads show" contains "Ads show", so the first count includes both lines. One of each would
    // give 2 - 1 = 1, the number of plain "Ads show" lines.
    EXPECT_EQ(log.Count("Ads show") - log.Count("No Ads show"), 1);
    EXPECT_EQ(Prefs().GetInt("FirstTimeGame"), 1);
    EXPECT_EQ(game::TolvoBridge::CheckFirstOpenGame(), 1);
}

TEST_F(ServicesGame, OfflineNoticeFollowsTheNetworkAtPauseAndResume) {
    LoadStart();
    auto& check = *game::CheckNetwork::instance;
    ASSERT_TRUE(check.internetPanel);
    EXPECT_FALSE(check.internetPanel->ActiveSelf());
    eng::LogCapture log;
    eng::Connectivity::SetOverride(false);
    // No frame is stepped between the pause and the checks: the notice has to change within the
    // pause or resume call itself.
    eng::Application::SetPaused(world, true);
    EXPECT_TRUE(check.internetPanel->ActiveSelf());
    EXPECT_TRUE(log.Contains("Error connection!"));
    eng::Connectivity::SetOverride(true);
    eng::Application::SetPaused(world, false);
    EXPECT_FALSE(check.internetPanel->ActiveSelf());
    EXPECT_TRUE(log.Contains("connected!!"));
}

// ---- dispatcher ----

// The bridge reads the settings when it is made. Made before any content is loaded, it must not settle
// on the defaults: the content's settings would never come for the rest of the process.
TEST(ServicesSettings, WaitForTheContentThenComeFromItsConfigFolder) {
    eng::ServicesConfig::Reset();
    // Loaded content stays loaded for the whole process, so this test has to come before any other
    // in the program that loads it.
    ASSERT_FALSE(eng::Content::Loaded()) << "no earlier test of this program loads the content";
    game::ServicesContent::EnsureLoaded();
    EXPECT_FALSE(eng::ServicesConfig::Loaded());
    EXPECT_EQ(eng::ServicesConfig::AccountString("/storeUrl"), "");

    testsupport::RegisterGameTypesOnce();
    ASSERT_TRUE(eng::Content::Load(WHEELHERO_CONTENT_DIR));
    game::ServicesContent::EnsureLoaded();
    auto shipped = eng::JsonFile::Load(std::filesystem::path(WHEELHERO_CONTENT_DIR) / "config" / "services.json");
    ASSERT_TRUE(shipped.Ok());
    // The expected address is taken from the shipped file, so the test survives a change of
    // address. It must not be empty, because an empty one would equal the answer given before
    // loading and prove nothing.
    const std::string storeUrl = shipped.value["account"].value("storeUrl", "");
    ASSERT_FALSE(storeUrl.empty());
    EXPECT_TRUE(eng::ServicesConfig::Loaded());
    EXPECT_EQ(eng::ServicesConfig::AccountString("/storeUrl"), storeUrl);
    // Drops the shipped account again, so later tests do not start with it.
    eng::ServicesConfig::Reset();
}

class Dispatcher : public testsupport::WorldTest {
protected:
    void SetUp() override {
        // There is no start scene here, so the dispatcher is made by hand, after the queues are
        // emptied of actions from earlier tests.
        game::MainThreadDispatcher::ClearQueues();
        game::MainThreadDispatcher::initDispatcher(false);
    }
};

TEST_F(Dispatcher, ManyProducersLoseNothingAndRunInOrderOnTheMainThread) {
    constexpr int kProducers = 8, kEach = 500;
    auto mainThread = std::this_thread::get_id();
    // One list for each producer, with no lock: the actions append to them, and those should run
    // on the main thread alone. offMain is atomic because it counts the runs that break this.
    std::vector<std::vector<int>> seen(kProducers);
    std::atomic<int> offMain{0};
    // Holds the producers back until all eight exist, so that they add at the same time.
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                game::MainThreadDispatcher::executeInUpdate([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[size_t(p)].push_back(i);
                });
        });
    go = true;
    // Drain while the producers are still adding.
    for (int f = 0; f < 200; ++f) Step(1);
    // After the joins no new action can arrive, so the two frames that follow just have to empty
    // what is left.
    for (auto& t : producers) t.join();
    Step(2);
    EXPECT_EQ(offMain.load(), 0);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[size_t(p)].size(), size_t(kEach)) << "producer " << p;
        // Order is checked within one producer, 0 to 499. Nothing is asked about how the
        // producers' actions mix.
        EXPECT_TRUE(std::is_sorted(seen[size_t(p)].begin(), seen[size_t(p)].end())) << "producer " << p;
    }
}

TEST_F(Dispatcher, QueuesRunAtTheirOwnPointsAndNeverThrow) {
    constexpr float dt = 0.03f;   // at least one physics step per frame
    Step(1, dt);                  // the dispatcher has started
    std::string order;
    // Queued late first and fixed last, the reverse of the expected run order, so the result
    // cannot come from the order of queueing.
    game::MainThreadDispatcher::executeInLateUpdate([&] { order += "late "; });
    game::MainThreadDispatcher::executeInUpdate([&] {
        order += "update ";
        game::MainThreadDispatcher::executeInUpdate([&] { order += "next-frame "; });   // queued from an action
    });
    game::MainThreadDispatcher::executeInFixedUpdate([&] { order += "fixed "; });
    eng::LogCapture log;
    EXPECT_NO_THROW(EXPECT_FALSE(game::MainThreadDispatcher::executeInUpdate(nullptr)));
    EXPECT_TRUE(log.Contains("\"action\""));
    game::MainThreadDispatcher::executeInUpdate([] { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(Step(1, dt));
    // The action queued from inside an action is missing here and arrives with the next frame, so
    // an action that queues itself again cannot keep one frame busy forever.
    EXPECT_EQ(order, "fixed update late ");
    EXPECT_TRUE(log.Contains("boom"));
    Step(1, dt);
    EXPECT_EQ(order, "fixed update late next-frame ");
}

} // namespace
} // namespace servicestest
