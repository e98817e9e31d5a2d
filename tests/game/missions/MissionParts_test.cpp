// The mission parts one at a time: the end camera's swing, the panels' entrance in turns, where Next
// leads, the banner's slides, the notice and the lose watch.
#include <cmath>
#include <ostream>
#include <vector>

#include "PartsFixture.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/Level1Controller.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MobileCameraDrag.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/WinPanelUI.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerController.h"
#include "game/services/TolvoBridge.h"
#include "support/NamedCase.h"

namespace missiontest {
namespace {

// ------------------------------------------------------------------------------------ end camera

struct ArcCase : testsupport::NamedCase {
    // The end angle is the player's yaw turned half round and wrapped: yaw 10 gives 190, which is
    // -170. The turn is the end minus the start, wrapped the same way: -170 - 170 = -340, which is
    // 20.
    float playerYaw, cameraStart;   // degrees
    float end, turn;                // where it settles (signed) and how far it swings, with its sign
};
class EndCameraArc : public PartsTest, public testing::WithParamInterface<ArcCase> {};

// The swing is followed frame by frame, because the final angle alone cannot tell the short way
// round from the long one.
TEST_P(EndCameraArc, SwingsTheShorterWayToFaceThePlayerAndFreezesHim) {
    const ArcCase& c = GetParam();
    auto& playerObject = Make("Player");
    playerObject.transform().SetEulerAngles({0.f, c.playerYaw, 0.f});
    playerObject.AddComponent<eng::CharacterController>();
    auto player = playerObject.AddComponent<PlayerController>();
    auto camera = Make("Camera").AddComponent<eng::FreeLookCamera>();
    camera->xAxis.value = c.cameraStart;
    // With the input axis names emptied, the end camera's swing is what remains to change the two
    // axes.
    camera->xAxis.inputAxisName.clear();
    camera->yAxis.inputAxisName.clear();
    camera->yAxis.value = 0.3f;
    auto drag = Make("Drag").AddComponent<MobileCameraDrag>();
    auto& fireworks = Make("FireWorks");
    fireworks.SetActive(false);
    auto end = Make("End").AddComponent<EndGameCamera>();
    end->FreeLookCamera = camera;
    end->MobileCameraDrag = drag;
    end->PlayerController = player;
    end->FireWorkFX = fireworks.Self();
    Step();
    end->StartEndGameCamera();

    // The sum of the frame steps gives the signed distance travelled, which may cross the seam at
    // 180 degrees without a jump.
    float turned = 0.f, previous = c.cameraStart, halfway = 0.f;
    for (int frame = 1; frame <= 120; ++frame) {
        Step();
        // Wrapping keeps a step over the seam small: from 179 to -179 the plain difference is
        // -358, the wrapped one 2.
        const float step = eng::FreeLookCamera::WrapDegrees(camera->xAxis.value - previous);
        previous = camera->xAxis.value;
        // A step and the whole turn must have the same sign, so their product may not be negative
        // beyond rounding. With a turn of 0 the product is 0 and this check says nothing; the
        // total below covers that case.
        EXPECT_GE(step * c.turn, -1e-3f) << "frame " << frame << " turned back";
        turned += step;
        if (frame == 45) halfway = turned;   // 0.75 s: the middle of the smooth step
        // Frame 58 is about 0.97 s into the swing. The fireworks must still be off here and on by
        // the end of the loop at 2 s.
        if (frame == 58) {
            EXPECT_FALSE(fireworks.ActiveSelf()) << "before its delay";
        }
    }
    EXPECT_NEAR(turned, c.turn, 0.05f);
    // A smooth step is symmetrical, so half its time gives half its turn. The leeway grows with
    // the turn because the camera is fastest here: for 160 degrees it is 4.8 + 0.05 = 4.85
    // degrees.
    EXPECT_NEAR(halfway, c.turn / 2.f, std::abs(c.turn) * 0.03f + 0.05f);
    // Compared through the wrap, because 180 and -180 are the same direction and either may be the
    // value the axis holds.
    EXPECT_NEAR(eng::FreeLookCamera::WrapDegrees(camera->xAxis.value - c.end), 0.f, 0.05f);
    EXPECT_FLOAT_EQ(camera->yAxis.value, EndGameCamera::kEndY);
    EXPECT_FLOAT_EQ(camera->orbits[1].radius, EndGameCamera::kEndRadius);
    EXPECT_EQ(camera->follow.Get(), &playerObject.transform());
    EXPECT_EQ(drag->sensitivityX, 0.f);
    EXPECT_TRUE(fireworks.ActiveSelf());
    EXPECT_TRUE(player->IsInvincible);
    EXPECT_TRUE(player->IsWaitingForEndGameUI) << "frozen";
    EXPECT_TRUE(end->Enabled());
    // The loop took 120 frames, 2 s, so this brings the total to 2.6 s, just past the moment the
    // component switches itself off.
    StepSeconds(0.6f);
    EXPECT_FALSE(end->Enabled()) << "off 2.5 s after the start";
}
// The rows cover both directions, the seam and the borders. With yaw 90 and a start of 95 the end
// is -90; the plain difference of -185 is over half round, so the camera goes 175 the other way.
// Exactly half round must turn by +180, and a camera already in place must not move.
INSTANTIATE_TEST_SUITE_P(Cases, EndCameraArc, testing::Values(
    ArcCase{"TenAgainstOneSeventyTurnsTwenty", 10.f, 170.f, -170.f, 20.f},
    ArcCase{"AcrossTheSeam", 170.f, -170.f, -10.f, 160.f},
    ArcCase{"ToTheLeft", -100.f, 100.f, 80.f, -20.f},
    ArcCase{"JustOverHalfRoundGoesTheOtherWay", 90.f, 95.f, -90.f, 175.f},
    ArcCase{"ExactlyHalfRound", 0.f, 0.f, 180.f, 180.f},
    ArcCase{"AlreadyFacing", 45.f, -135.f, -135.f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ entrance

struct EntranceCase : testsupport::NamedCase {
    // The button time follows from the other fields: 0.5 s, plus 0.15 s for each line, each tick,
    // the reward and an active advert. One line, one tick and an advert give 0.5 + 4 * 0.15 = 1.1.
    int lines, ticks;
    bool advert;
    float buttons;   // s after the opening when Home and Next start
};
class PanelEntrance : public PartsTest, public testing::WithParamInterface<EntranceCase> {};

// The expected start times are built up alongside the panel, then compared with the moment each
// part is first seen to grow.
TEST_P(PanelEntrance, PartsComeInTurnsAndTheButtonsLast) {
    const EntranceCase& c = GetParam();
    auto& panel = Ui("Win", nullptr, {0.f, 0.f}, {1280.f, 720.f});
    // The panel is inactive before its component is added, so the entrance begins with the opening
    // below and not while the parts are still being made.
    panel.SetActive(false);
    auto win = panel.AddComponent<WinPanelUI>();
    auto& heading = Ui("Heading", &panel, {0.f, 300.f});
    win->Heading = heading.Self();
    std::vector<std::pair<eng::GameObject*, float>> expected;   // part, when it starts to grow
    // The running start time of the next part. The order of the blocks below is the order expected
    // on screen: lines, ticks, reward, advert, buttons.
    float at = 0.5f;
    for (int i = 0; i < c.lines; ++i) {
        auto& line = Ui("Line" + std::to_string(i), &panel);
        win->MissionTextArray.push_back(line.Self());
        expected.push_back({&line, at});
        at += 0.15f;
    }
    for (int i = 0; i < c.ticks; ++i) {
        auto& tick = Ui("Tick" + std::to_string(i), &panel);
        win->MissionCheckMarkArray.push_back(tick.Self());
        expected.push_back({&tick, at});
        at += 0.15f;
    }
    auto& reward = Ui("Reward", &panel);
    win->Reward = reward.Self();
    win->RewardText = TextOn(Ui("Amount", &reward), "250");
    expected.push_back({&reward, at});
    at += 0.15f;
    auto& advert = Ui("WatchAd", &panel);
    win->WatchAdButton = advert.AddComponent<eng::Button>();
    // An inactive advert takes no turn, so the time is not moved on for it and the buttons come
    // 0.15 s sooner.
    advert.SetActive(c.advert);
    if (c.advert) {
        expected.push_back({&advert, at});
        at += 0.15f;
    }
    auto& home = Ui("Home", &panel);
    auto& next = Ui("Next", &panel);
    win->HomeButton = home.AddComponent<eng::Button>();
    win->NextLevelButton = next.AddComponent<eng::Button>();
    // Checks the time written in the case against the one added up here, so that a wrong table row
    // is noticed before the panel is blamed.
    EXPECT_FLOAT_EQ(at, c.buttons);
    // Home and Next share one start time; neither waits for the other.
    expected.push_back({&home, c.buttons});
    expected.push_back({&next, c.buttons});

    // The win panel must come in while the game is held, which is why the times below are taken
    // from the unscaled clock.
    HoldTime();
    Step();
    MissionFlow::ScalePanelIn(panel.Self());
    const double opened = world.time().unscaledTime;
    const float headingY = eng::RectTransform::Of(heading)->anchoredPosition.y;
    EXPECT_NEAR(headingY, 300.f + 600.f, 1.f) << "the heading starts 600 above its place";
    // -1 marks a part not yet seen to grow. The 150 frames, 2.5 s, reach well past the latest
    // button start in the cases, 1.4 s.
    std::vector<float> started(expected.size(), -1.f);
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        // The first frame with a visible scale is recorded and later ones leave it alone, so each
        // entry is a start and not an end.
        for (size_t i = 0; i < expected.size(); ++i)
            if (started[i] < 0.f && expected[i].first->transform().LocalScale().x > 1e-3f)
                started[i] = float(world.time().unscaledTime - opened);
    }
    // A part that stays hidden keeps its -1 and fails here. The leeway, about 0.04 s, is far below
    // the 0.15 s between turns, so two parts in the wrong order fail as well.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(started[i], expected[i].second, 2.5f * kFrame) << expected[i].first->Name();
    EXPECT_NEAR(eng::RectTransform::Of(heading)->anchoredPosition.y, 300.f, 0.5f);
}
// The advert's share shows in the first two rows, 1.1 against 0.95. With no lines or ticks the
// reward starts at 0.5 and the buttons at 0.65.
INSTANTIATE_TEST_SUITE_P(Cases, PanelEntrance, testing::Values(
    EntranceCase{"LineTickAndAdvert", 1, 1, true, 1.1f},
    EntranceCase{"NoAdvertComesOneStepSooner", 1, 1, false, 0.95f},
    EntranceCase{"TwoLinesTwoTicks", 2, 2, true, 1.4f},
    EntranceCase{"RewardOnly", 0, 0, false, 0.65f}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ Next

struct NextCase : testsupport::NamedCase {
    // The scene Next is pressed in and the profile's level before the press, then the same two
    // values expected after it. In the rows for ordinary levels the level is the build index less
    // one, as with scene 4 and level 3.
    int buildIndex, levelBefore;
    int loaded, levelAfter;
    const char* event;   // empty: none
};
class NextLevel : public PartsTest, public testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, LeadsByTheBuildIndexAndLogsTheLevelItLeadsTo) {
    const NextCase& c = GetParam();
    std::vector<eng::SceneEntry> list;
    for (int i = 0; i < 25; ++i) {
        // The entry keeps its place in the list but has no builder, so pressing Next in scene 6
        // leads to a scene that cannot be loaded.
        if (i == 7) {
            list.push_back({"Level6", nullptr});   // not built yet
            continue;
        }
        list.push_back({"Scene" + std::to_string(i), [](eng::World& w, eng::Scene&) {
                            w.CreateObject("Changer")->AddComponent<ChangeSceneManager>();
                            eng::GameObject* screen = w.CreateObject("Screen").Get();
                            screen->AddComponent<eng::RectTransform>();
                            screen->AddComponent<eng::Canvas>();
                            eng::GameObject* panel = w.CreateObject("Win", &screen->transform()).Get();
                            panel->AddComponent<eng::RectTransform>()->sizeDelta = {1280.f, 720.f};
                            // Hidden before WinPanelUI is added, so its entrance waits until the
                            // test opens the panel.
                            panel->SetActive(false);
                            auto win = panel->AddComponent<WinPanelUI>();
                            eng::GameObject* next = w.CreateObject("Next", &panel->transform()).Get();
                            next->AddComponent<eng::RectTransform>()->sizeDelta = {300.f, 90.f};
                            next->AddComponent<eng::Image>();
                            win->NextLevelButton = next->AddComponent<eng::Button>();
                            return true;
                        }});
    }
    world.SetBuildList(std::move(list));
    auto profile = Make("Profile").AddComponent<GameController>();
    // The profile and the services must outlive two loads, the one below and the one Next causes;
    // otherwise the level and the logged events could not be read afterwards.
    world.DontDestroyOnLoad(profile->Object());
    auto services = Make("Services").AddComponent<game::TolvoBridge>();
    world.DontDestroyOnLoad(services->Object());
    ASSERT_TRUE(world.LoadScene(c.buildIndex));
    profile->SetCurrentLevelIndex(c.levelBefore);
    Step();
    // The search includes inactive objects, as the scene builder left the panel hidden.
    auto win = world.FindObjectOfType<WinPanelUI>(true);
    win->gameObject().SetActive(true);
    Step();
    // The clicks must wait for this, since the buttons are the last parts to come in.
    StepSeconds(1.5f);   // the Next button's entrance
    // Capturing starts just before the clicks, so a message found later comes from them and not
    // from building the scenes.
    eng::LogCapture log;
    world.GetModule<eng::Input>().QueueNamedClick("Screen/Win/Next");
    // Both taps are queued before the next step. The second must neither load another scene nor
    // log another event, which the count below checks.
    world.GetModule<eng::Input>().QueueNamedClick("Screen/Win/Next");   // a second tap in the same frame
    Step(2);

    EXPECT_EQ(world.ActiveSceneBuildIndex(), c.loaded);
    EXPECT_EQ(profile->GetCurrentLevelIndex(), c.levelAfter);
    int events = 0;
    // Events are picked by their prefix, since other events may be in the list too; each one found
    // must name the level led to.
    for (const auto& e : world.GetModule<eng::AnalyticsService>().Events())
        if (e.name.rfind("Play_level_", 0) == 0) {
            ++events;
            EXPECT_EQ(e.name, c.event);
        }
    // An empty name in the case means no event at all: a level that could not be loaded must not
    // be counted as played.
    EXPECT_EQ(events, *c.event ? 1 : 0);
    if (!*c.event) {
        EXPECT_TRUE(log.Contains("cannot be loaded"));
    }
}
// Scene 22 leads back to itself, 23 to scene 2 and 4 to 5. Scene 6 would lead to the empty entry
// 7, so scene and level both stay as they were.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevel, testing::Values(
    NextCase{"LastLevelReloadsItself", 22, 21, 22, 21, "Play_level_21"},
    NextCase{"TutorialLeadsToLevelOne", 23, 0, 2, 1, "Play_level_1"},
    NextCase{"ALevelLeadsToTheNext", 4, 3, 5, 4, "Play_level_4"},
    NextCase{"NoSceneYetStaysAndCountsNothing", 6, 5, 6, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ banner

TEST_F(PartsTest, TheBannerSlidesInOnceRewritesInPlaceLeavesAndComesBackWhileTimeStandsStill) {
    // The banner's place is y = -136 and its hidden position is 300 above that, y = 164. The
    // checks below tell the two apart.
    auto& bannerObject = Ui("Banner", nullptr, {0.f, -136.f}, {620.f, 64.f});
    auto banner = bannerObject.AddComponent<ProgressNoticeText>();
    banner->NoticeText = TextOn(Ui("Text", &bannerObject), "");
    EXPECT_FALSE(bannerObject.ActiveSelf()) << "hidden from its creation";
    auto y = [&] { return eng::RectTransform::Of(bannerObject)->anchoredPosition.y; };
    auto text = [&] { return banner->NoticeText->text; };
    // Time is held for the whole test, so the slides and delays below have to run on unscaled
    // time.
    HoldTime();

    banner->ShowNotice("first");
    EXPECT_TRUE(bannerObject.ActiveSelf());
    EXPECT_NEAR(y(), -136.f + 300.f, 0.01f);
    // Long enough for a whole slide; the same 0.4 s is used after each entrance.
    StepSeconds(0.4f);
    EXPECT_NEAR(y(), -136.f, 0.01f);
    banner->ShowNotice("second");
    EXPECT_EQ(text(), "first") << "ignored while showing";
    // Unlike ShowNotice, this call changes the text of a banner already showing, and the position
    // must not move with it.
    banner->ChangeProgress("first, 1/8");
    EXPECT_EQ(text(), "first, 1/8");
    EXPECT_NEAR(y(), -136.f, 0.01f);

    banner->HideNotice(0.5f);
    StepSeconds(0.45f);
    EXPECT_NEAR(y(), -136.f, 0.01f) << "waits its delay";
    EXPECT_TRUE(banner->IsShowing);
    // Together 0.9 s since the call: the 0.5 s delay and then 0.4 s, enough for the slide out.
    StepSeconds(0.45f);
    EXPECT_NEAR(y(), -136.f + 300.f, 0.01f);
    EXPECT_FALSE(banner->IsShowing);
    EXPECT_TRUE(bannerObject.ActiveSelf()) << "out of view, still there";

    banner->ShowNotice("again");
    StepSeconds(0.4f);
    EXPECT_NEAR(y(), -136.f, 0.01f);
    // The change runs in steps: delay, slide out, new text, slide in. At 0.15 s the delay of 0.2 s
    // still holds the old text, at 0.55 s the text has changed, and at 0.95 s the banner is back
    // in place.
    banner->ChangeMission("next mission", 0.2f);
    StepSeconds(0.15f);
    EXPECT_EQ(text(), "again");
    StepSeconds(0.4f);
    EXPECT_EQ(text(), "next mission") << "rewritten out of view";
    StepSeconds(0.4f);
    EXPECT_NEAR(y(), -136.f, 0.01f) << "and back in";
    EXPECT_TRUE(banner->IsShowing);
}

// ------------------------------------------------------------------------------------ notice

TEST_F(PartsTest, ANoticeShowsForTwoSecondsAndASecondCallStartsItsTimeAnew) {
    auto& notice = Ui("Notice");
    auto controller = Make("Mission").AddComponent<Level1Controller>();
    controller->NoticeProgressTxt = TextOn(notice, "Well done!");
    notice.SetActive(false);
    controller->PlayNotice();
    EXPECT_TRUE(notice.ActiveSelf());
    StepSeconds(1.5f);
    controller->PlayNotice();
    // This is 3.3 s after the first call, so a first timer left running would have hidden the
    // notice at 2 s. That it still shows proves the second call replaced that timer.
    StepSeconds(1.8f);
    EXPECT_TRUE(notice.ActiveSelf()) << "1.8 s after the second call";
    // Now 2.1 s after the second call, just past its two seconds.
    StepSeconds(0.3f);
    EXPECT_FALSE(notice.ActiveSelf());
}

// ------------------------------------------------------------------------------------ lose watch

TEST_F(PartsTest, TheLoseWatchWatchesTheBusInABusLevelAndNothingWithoutEither) {
    auto& panel = Ui("Lose");
    panel.SetActive(false);
    auto watch = Make("LevelEnd").AddComponent<EndGameUI>();
    watch->EndGamePanel = panel.Self();
    // With nothing assigned, the watch must not take a missing player for a dead one and end the
    // game.
    StepSeconds(0.5f);
    EXPECT_FALSE(watch->IsGameEnded) << "neither player nor bus: nothing to watch";

    auto bus = Make("Bus").AddComponent<BusMovement>();
    // The bus is handed over after the watch has already been running, so the watch has to notice
    // it from then on.
    watch->PlayerControllerBus = bus;
    Step();
    // Health is set directly, with no damage call, so the watch must react to the value itself.
    // Two frames leave room for the bus and the watch to update in either order.
    bus->health = 0.f;
    Step(2);
    EXPECT_TRUE(watch->IsGameEnded);
    EXPECT_TRUE(panel.ActiveSelf());
    // The reference turns false once its object is destroyed, so the loss has to be registered
    // even though the bus does not stay to be looked at.
    EXPECT_FALSE(bus) << "the wrecked bus is gone";
}

} // namespace
} // namespace missiontest
