// The boss bars and captions: the event-driven bar's fill, text and trail, which boss it follows, the
// polling sliders, the captions and the level-2 caption's scene change, all with bosses that go away.
#include "BossFixture.h"

#include "engine/core/Log.h"
#include "game/bosses/BossHealth.h"
#include "game/bosses/CarHealth.h"
#include "game/bosses/ControlTextoJefeFinal.h"
#include "game/bosses/HealthBarAuto.h"
#include "game/bosses/HealthBarSniper.h"
#include "game/missions/ChangeSceneManager.h"

namespace bosstest {
namespace {

// Fixture for the bar tests: MakeBar wires a bar to any object, with or without a boss on it, and
// Red and White read the two fills the tests compare.
class Bars : public BossTest {
protected:
    // A bar on its own object pointed at obj; the images and the text are its children.
    eng::Ref<HealthBarController> MakeBar(eng::ObjectRef obj) {
        auto& o = Make("Bar");
        // Inactive until the boss and the three display parts are set, so the bar finds them all
        // when it starts.
        o.SetActive(false);
        auto bar = o.AddComponent<HealthBarController>();
        bar->obj = obj;
        bar->SlicedFilledImage = Make("Fill", &o.transform()).AddComponent<eng::Image>();
        bar->SlicedWhiteFilledImage = Make("White", &o.transform()).AddComponent<eng::Image>();
        bar->HpText = Make("Text", &o.transform()).AddComponent<eng::Text>();
        o.SetActive(true);
        return bar;
    }
    float Red(const HealthBarController& b) const { return b.SlicedFilledImage->FillAmount(); }
    float White(const HealthBarController& b) const { return b.SlicedWhiteFilledImage->FillAmount(); }
};

TEST_F(Bars, ALossDropsTheRedAtOnceAndTheTrailFollowsAfterItsDelay) {
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, {});
    auto bar = MakeBar(boss->Object());
    Step();
    EXPECT_EQ(bar->HpText->text, "100/100");
    boss->TakeDamage(25);
    EXPECT_FLOAT_EQ(Red(*bar), 0.75f);
    EXPECT_EQ(bar->HpText->text, "75/100");
    // The times add up from the hit: 0.28 s is inside the wait, 0.55 s is halfway through the
    // slide that runs from 0.3 to 0.8 s, and 0.85 s is past its end.
    StepSeconds(0.28f);
    EXPECT_FLOAT_EQ(White(*bar), 1.f) << "the trail waits 0.3 s";
    StepSeconds(0.27f);
    EXPECT_GT(White(*bar), 0.75f);
    EXPECT_LT(White(*bar), 1.f) << "and slides for 0.5 s";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(White(*bar), 0.75f);
    EXPECT_FALSE(bar->TrailRunning());
}

TEST_F(Bars, ASecondLossRestartsTheWaitAndTheSlideStartsFromWhereTheTrailStands) {
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, {});
    auto bar = MakeBar(boss->Object());
    Step();
    boss->TakeDamage(20);
    StepSeconds(0.2f);
    boss->TakeDamage(20);
    // Had the second hit not restarted the wait, the trail would have been sliding since 0.3 s and
    // would stand below 1 by now.
    StepSeconds(0.28f);
    EXPECT_FLOAT_EQ(White(*bar), 1.f) << "0.48 s after the first hit, 0.28 s after the second";
    StepSeconds(0.3f);   // mid-slide towards 0.6
    const float mid = White(*bar);
    EXPECT_LT(mid, 1.f);
    EXPECT_GT(mid, 0.6f);
    boss->TakeDamage(20);   // during the slide: a new wait from the partly moved trail
    StepSeconds(0.25f);
    // The third hit has to stop the slide where it is: the trail neither jumps back to 1 nor goes
    // on towards the old target of 0.6.
    EXPECT_NEAR(White(*bar), mid, 1e-5f);
    // 0.95 s after the third hit, beyond the 0.3 s wait and the 0.5 s slide, the trail has reached
    // 40 of 100.
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(White(*bar), 0.4f);
}

TEST_F(Bars, ARiseMovesTheTrailAtOnceWhenIdleAndOnlyItsTargetDuringADelay) {
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, {});
    auto bar = MakeBar(boss->Object());
    Step();
    boss->Health = 50.f;
    // The handler is called by hand because setting the field directly raises no event. The pair
    // 40 to 50 makes it a rise, and the idle trail jumps from 1 to 0.5.
    bar->OnHealthChanged(40.f, 50.f);
    EXPECT_FLOAT_EQ(White(*bar), 0.5f);
    boss->TakeDamage(20);   // 30
    StepSeconds(0.1f);
    // The hit has started a wait with the trail at 0.5. This rise changes the goal from 0.3 to
    // 0.45 and leaves the wait running, so the trail later slides to 0.45.
    bar->OnHealthChanged(30.f, 45.f);
    EXPECT_FLOAT_EQ(White(*bar), 0.5f) << "held while the trail waits";
    EXPECT_FLOAT_EQ(bar->targetWhiteFill, 0.45f);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(White(*bar), 0.45f);
}

// One row says which bosses sit on the object and what text the bar must then show.
struct TrackCase {
    const char* name;
    bool beatrice, car;
    const char* text;
    friend std::ostream& operator<<(std::ostream& out, const TrackCase& c) { return out << c.name; }
};
class Tracking : public Bars, public testing::WithParamInterface<TrackCase> {};

TEST_P(Tracking, FollowsTheFirstBossInTheFixedOrderWithItsAssumedMaximum) {
    const TrackCase& c = GetParam();
    auto& o = Make("Boss");
    if (c.beatrice) o.AddComponent<BossScript>();
    // A health of 160 differs from the 100 shown for the other boss, so the text reveals which of
    // the two was followed and that 160 also served as the maximum.
    if (c.car) o.AddComponent<AutoAtaque>()->health = 160.f;
    auto bar = MakeBar(o.Self());
    Step();
    EXPECT_EQ(bar->HpText->text, c.text);
}

// The row names become part of the test names, so they may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Order, Tracking, testing::Values(
    TrackCase{"LevelTwoBoss", true, false, "100/100"},
    TrackCase{"EnemyCar", false, true, "160/160"},
    TrackCase{"LevelTwoBossBeforeTheCar", true, true, "100/100"},
    TrackCase{"NoBoss", false, false, "0/0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bars, BelowZeroReadsZeroAndAGoneBossLeavesTheLastStateWithoutHarm) {
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, {});
    auto bar = MakeBar(boss->Object());
    Step();
    // Health falls to -30, but the text and the fill stop at zero.
    boss->TakeDamage(130);
    EXPECT_EQ(bar->HpText->text, "0/100");
    EXPECT_FLOAT_EQ(Red(*bar), 0.f);
    Step(3);
    // The remaining checks mean something only once the boss is really gone, so the test ends here
    // if it is not.
    ASSERT_FALSE(boss);
    StepSeconds(1.f);
    EXPECT_EQ(bar->HpText->text, "0/100");
    EXPECT_FLOAT_EQ(White(*bar), 0.f);
    bar->gameObject().SetActive(false);   // nothing left to unsubscribe from
    bar->gameObject().SetActive(true);
    // Called with no boss to read, it must leave the last text standing.
    bar->UpdateHpText();
    EXPECT_EQ(bar->HpText->text, "0/100");
}

// ------------------------------------------------------------------------------------ polling sliders

TEST_F(Bars, APollingSliderFollowsItsBossAndGoesInTheFrameItsHealthIsGone) {
    auto car = SpawnBoss<AutoAtaque>({0.f, 0.f, 0.f}, "Car");
    auto& o = Make("Slider");
    o.SetActive(false);
    auto slider = o.AddComponent<eng::Slider>();
    auto poll = o.AddComponent<HealthBarAuto>();
    poll->obj = car->Object();
    // The car starts with 100 health, so a maximum of 200 puts the slider at one half.
    poll->MaxVida = 200.f;
    o.SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    // A handle is kept because o is a plain reference and must not be touched once the object has
    // been removed; the handle turns false instead.
    const eng::ObjectRef sliderObject = o.Self();
    // Written straight to the field, so no damage event is raised and the slider can learn of it
    // only by polling.
    car->health = -5.f;
    Step();
    EXPECT_FALSE(sliderObject) << "removed at the end of the frame in which the health fell";
}

TEST_F(Bars, APollingSliderWhoseBossWasRemovedReadsItAsDead) {
    auto& sniperObject = Make("SniperBody");
    auto sniper = sniperObject.AddComponent<SniperFinger>();
    auto& o = Make("Slider");
    o.SetActive(false);
    o.AddComponent<eng::Slider>();
    auto poll = o.AddComponent<HealthBarSniper>();
    poll->obj = sniperObject.Self();
    o.SetActive(true);
    Step();
    // Shows that the slider outlives a frame with a living boss, so its later removal is due to
    // the boss being destroyed.
    EXPECT_FALSE(o.IsBeingDestroyed());
    world.Destroy(sniperObject.Self());   // as a level might, health still above 0
    Step(2);
    // Looked up by name, since o may refer to a removed object by now.
    EXPECT_FALSE(world.Find("Slider")) << "a stale handle reads as gone, never as freed memory";
}

// ------------------------------------------------------------------------------------ captions

TEST_F(Bars, CaptionsWriteTheirBossNameEveryFrame) {
    auto car = SpawnBoss<AutoAtaque>({0.f, 0.f, 0.f}, "Car");
    auto& o = Make("Caption");
    auto text = o.AddComponent<eng::Text>();
    auto caption = o.AddComponent<CarHealth>();
    caption->obj = car->Object();
    caption->caption = text;
    Step();
    EXPECT_EQ(text->text, "Enemy Car:  ");
    EXPECT_TRUE(caption->health);
    // Overwriting the text tells a caption that writes each frame from one that wrote once at the
    // start.
    text->text = "scribbled";
    Step();
    EXPECT_EQ(text->text, "Enemy Car:  ");
}

TEST_F(Bars, TheLevelTwoCaptionChangesSceneOnceSixSecondsAfterTheBossDies) {
    auto& changer = Make("Changer");
    changer.AddComponent<ChangeSceneManager>();
    auto boss = SpawnBeatrice({0.f, 0.f, 0.f}, {});
    auto& o = Make("Caption");
    auto caption = o.AddComponent<BossHealth>();
    caption->obj = boss->Object();
    caption->caption = o.AddComponent<eng::Text>();
    Step();
    EXPECT_EQ(caption->caption->text, "Beatrice: ");
    // The test world has no scene to change to, so each attempt leaves a line in the log, and
    // counting those lines counts the changes.
    eng::LogCapture log;
    boss->TakeDamage(100);
    // A second lethal hit before the boss is removed must not start a second countdown.
    boss->TakeDamage(100);
    Step(3);
    EXPECT_FALSE(boss) << "the boss is gone; the change no longer depends on it";
    EXPECT_TRUE(caption->SceneChangePending());
    // Still short of 6 s with the three frames above included; the next 0.3 s cross it.
    StepSeconds(5.8f);
    EXPECT_EQ(log.Count("cannot be loaded"), 0);
    StepSeconds(0.3f);
    EXPECT_EQ(log.Count("cannot be loaded"), 1) << "one change, 6 s after the death";
    // Longer than a full countdown, so a second one started by the extra hit would show up here.
    StepSeconds(7.f);
    EXPECT_EQ(log.Count("cannot be loaded"), 1);
}

TEST_F(Bars, TheFinalBossBannerShowsForTheFirstEightSecondsOnly) {
    auto& banner = Make("Banner");
    // Starts hidden, so that finding it active after one frame proves the caption switched it on.
    banner.SetActive(false);
    auto& o = Make("Caption");
    auto caption = o.AddComponent<ControlTextoJefeFinal>();
    caption->cartelInicio = banner.Self();
    Step();
    EXPECT_TRUE(banner.ActiveSelf());
    StepSeconds(7.9f);
    EXPECT_TRUE(banner.ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(banner.ActiveSelf());
    StepSeconds(10.f);
    EXPECT_FALSE(banner.ActiveSelf());
}

} // namespace
} // namespace bosstest
