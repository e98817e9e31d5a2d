/*
 * Tests panel animation, pausing, saved settings and camera shake, each on a small world built by
 * hand. PanelTest supplies the TweenController that the panel, pause and switch tests depend on.
 * Many tests set the time scale to 0 and keep stepping, which shows that the animations run on
 * real time. Saved settings pass through the preferences, and Restart shows what survives a new
 * launch. The paused flag is static, so the pause fixture clears it on both sides of a test.
 */
#include <cmath>

#include "engine/camera/ImpulseListener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Screen.h"
#include "game/core/AudioManager.h"
#include "game/core/ResolutionController.h"
#include "game/core/CameraScreenShake.h"
#include "game/core/PauseMenu.h"
#include "game/core/ScreenShakeManager.h"
#include "game/menus/SettingToggle.h"
#include "tests/game/core/CoreFixture.h"
#include "support/NamedCase.h"

namespace coretest {
namespace {

class PanelTest : public CoreTest {
protected:
    // The controller is spawned in the constructor so that it is awake before a test body asks for
    // a tween.
    PanelTest() { tweens = &Spawn<TweenController>("Tweens"); }
    // Without rect the object has no RectTransform, the case that ScaleToggle must turn down.
    eng::GameObject& Panel(const std::string& name, bool active = true, bool rect = true) {
        eng::GameObject& o = *world().CreateObject(name);
        if (rect) o.AddComponent<eng::RectTransform>();
        o.SetActive(active);
        return o;
    }
    TweenController* tweens = nullptr;
};

// A script of toggles on two panels, A and B, then where each stands at given times.
struct Toggle {
    // Seconds since the start of the script, on the test's own clock.
    float at;
    char panel;
    bool show;
};
struct Expect {
    float at;
    char panel;
    bool active;
};
struct SlotCase : testsupport::NamedCase {
    std::vector<Toggle> toggles;
    std::vector<Expect> expects;
};
// PanelTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ScaleSlot : public PanelTest, public testing::WithParamInterface<SlotCase> {};

// Merges toggles and checks into one timeline and plays it in 0.01 s steps, running each event
// when its time is reached. The toggle list must not be empty, since its last entry is read at the
// end.
TEST_P(ScaleSlot, FollowsTheOneSlotRules) {
    eng::GameObject& a = Panel("A");
    eng::GameObject& b = Panel("B");
    world().time().timeScale = 0.f;   // panels animate on real time
    std::vector<std::pair<float, std::function<void()>>> events;
    for (const auto& t : GetParam().toggles)
        events.emplace_back(t.at, [&, t] { tweens->ScaleToggle(t.panel == 'A' ? &a : &b, t.show, 0.3f, 0.f); });
    // A check is set 0.1 ms after its stated time, so a toggle at the same time sorts ahead of it.
    for (const auto& e : GetParam().expects)
        events.emplace_back(e.at + 1e-4f, [&, e] {
            EXPECT_EQ((e.panel == 'A' ? a : b).ActiveSelf(), e.active) << e.panel << " at " << e.at;
        });
    std::stable_sort(events.begin(), events.end(), [](auto& x, auto& y) { return x.first < y.first; });
    const float dt = 0.01f;
    float now = 0.f;
    for (auto& [at, run] : events) {
        // The half step absorbs rounding in the summed time. For an event at 0.1 the loop still
        // steps at 0.09, since 0.095 is less than 0.1, and stops at 0.10.
        while (now + dt / 2 < at) {
            Step(1, dt);
            now += dt;
        }
        run();
    }
    const Toggle& last = GetParam().toggles.back();
    if (last.show) {
        EXPECT_EQ((last.panel == 'A' ? a : b).transform().LocalScale().x, 1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Toggles, ScaleSlot, testing::Values(
    SlotCase{"ShowDuringHideEndsShown", {{0.f, 'A', false}, {0.1f, 'A', true}}, {{0.35f, 'A', true}, {0.8f, 'A', true}}},
    SlotCase{"SecondHideIsIgnored", {{0.f, 'A', false}, {0.1f, 'A', false}}, {{0.25f, 'A', true}, {0.36f, 'A', false}}},
    SlotCase{"FirstHideFreesTheSlotOfTheSecond",
             {{0.f, 'A', false}, {0.1f, 'B', false}, {0.35f, 'B', false}},
             {{0.36f, 'A', false}, {0.5f, 'B', true}, {0.7f, 'B', false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, ScaleNeedsARectAndFadeStopsTouchesAtOnce) {
    eng::GameObject& bare = Panel("Bare", false, false);
    tweens->ScaleToggle(&bare, true, 0.3f, 0.f);
    EXPECT_FALSE(bare.ActiveSelf());

    eng::GameObject& shop = Panel("Shop");
    world().time().timeScale = 0.f;
    tweens->FadeToggle(&shop, false, 0.2f);
    auto group = shop.GetComponent<eng::CanvasGroup>();
    // Panel adds no CanvasGroup, so FadeToggle must have added one. No frame has passed yet, so
    // touches are blocked by the call itself and not by the fade.
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->blocksRaycasts);
    // Five frames are about 0.083 s of the 0.2 s fade.
    Step(5);
    EXPECT_TRUE(shop.ActiveSelf()) << "still fading";
    StepSeconds(0.25f);
    EXPECT_FALSE(shop.ActiveSelf());
    tweens->FadeToggle(&shop, true, 0.2f);
    EXPECT_TRUE(group->blocksRaycasts);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST_F(PanelTest, SlideInTakesThePositionReachedAsItsEnd) {
    auto rect = Panel("Heading").GetComponent<eng::RectTransform>();
    rect->anchoredPosition = {10.f, 20.f};
    tweens->MoveInFromTop(rect, 600.f, 0.3f, 0.f);
    // The call itself moves the heading to its start, 20 + 600 = 620, before any frame runs.
    EXPECT_EQ(rect->anchoredPosition, eng::vec2(10.f, 620.f));
    StepSeconds(0.1f);
    // Taken partway through the first slide. The second slide must end exactly here and not at the
    // original (10, 20), and the first must no longer pull on the heading.
    const eng::vec2 reached = rect->anchoredPosition;
    tweens->MoveInFromLeft(rect, 1000.f, 0.5f, 0.f);
    StepSeconds(0.6f);
    EXPECT_EQ(rect->anchoredPosition, reached);
}

// Pause and resume by scene: the arena never pauses; Resume gives back the scale of the pause.
struct PauseCase : testsupport::NamedCase {
    int buildIndex;
    // Resume must give back this value, even when it is 0 because time already stood still before
    // the pause.
    float scaleBefore;
    bool pauses;
};
class Pausing : public PanelTest, public testing::WithParamInterface<PauseCase> {
protected:
    Pausing() {
        std::vector<eng::SceneEntry> scenes;
        // Indices 0 to 24 must all exist for the cases to load by number; the scenes stay empty
        // and just report success.
        for (int i = 0; i <= 24; ++i) scenes.push_back({"Scene" + std::to_string(i), [](eng::World&, eng::Scene&) { return true; }});
        world().SetBuildList(std::move(scenes));
        PauseMenu::gameIsPaused = false;
    }
    ~Pausing() override { PauseMenu::gameIsPaused = false; }
};

TEST_P(Pausing, PausesOutsideTheArenaAndRestoresTheScale) {
    const auto& c = GetParam();
    ASSERT_TRUE(world().LoadScene(c.buildIndex));
    eng::GameObject& panel = Panel("PausePanel", false);
    auto& menu = Spawn<PauseMenu>("Pause", [&](PauseMenu& p) { p.pauseMenuUI = &panel; });
    Step();
    // Set after the load and the first frame, so that nothing done there can replace the scale
    // under test.
    world().time().timeScale = c.scaleBefore;

    menu.Pause();
    EXPECT_EQ(PauseMenu::gameIsPaused, c.pauses);
    EXPECT_EQ(world().time().timeScale, c.pauses ? 0.f : c.scaleBefore);
    // The panel opens in the arena too; only the flag and the time scale differ there.
    StepSeconds(0.4f);
    EXPECT_TRUE(panel.ActiveSelf());

    menu.Resume();
    EXPECT_FALSE(PauseMenu::gameIsPaused);
    EXPECT_EQ(world().time().timeScale, c.scaleBefore);
    StepSeconds(0.1f);
    // The panel is still hiding, so this show must win over the hide, and the scale must be saved
    // afresh for the second pause.
    menu.Pause();   // within the 0.3 s of the hide
    StepSeconds(0.5f);
    EXPECT_TRUE(panel.ActiveSelf()) << "the panel ends up shown";
    EXPECT_EQ(PauseMenu::gameIsPaused, c.pauses);
    EXPECT_EQ(world().time().timeScale, c.pauses ? 0.f : c.scaleBefore);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Pausing, testing::Values(
    PauseCase{"Level", 5, 1.f, true},
    PauseCase{"Briefing", 5, 0.f, true},
    PauseCase{"SlowMotion", 3, 0.3f, true},
    PauseCase{"Arena", 24, 1.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioVolume, MapsSettingsToDecibels) {
    struct Case {
        float value, cap, decibels;
    };
    // The value is limited to the cap and turned into 20 * log10: 0.8 gives -1.9382 dB, and 1
    // capped at 0.8 gives the same. Zero, negative values and NaN, which have no usable logarithm,
    // give the floor of -80.
    const Case cases[] = {{0.8f, 0.8f, -1.9382f}, {1.f, 0.8f, -1.9382f}, {1.f, 1.f, 0.f}, {0.5f, 1.f, -6.0206f},
                          {0.f, 0.8f, -80.f},     {0.f, 1.f, -80.f},     {-3.f, 1.f, -80.f}, {NAN, 1.f, -80.f}};
    for (const auto& c : cases)
        EXPECT_NEAR(AudioManager::ToDecibels(c.value, c.cap), c.decibels, 1e-3f) << c.value << " capped at " << c.cap;
}

class Settings : public CoreTest {};

TEST_F(Settings, MixerGetsTheSavedVolumesAtStart) {
    auto& audio = Spawn<AudioManager>("Audio");
    Step();
    // Both start away from the expected results, so a value that was never written cannot pass.
    float music = 0.f, sound = -1.f;
    ASSERT_TRUE(audio.audioMixer.GetFloat("Music", music));
    ASSERT_TRUE(audio.audioMixer.GetFloat("Sound", sound));
    EXPECT_NEAR(music, -1.9382f, 1e-3f);
    EXPECT_NEAR(sound, 0.f, 1e-3f);
    audio.SetMusicVolume(0.f);
    audio.audioMixer.GetFloat("Music", music);
    EXPECT_NEAR(music, -80.f, 1e-3f);
    EXPECT_EQ(Prefs().GetFloat("SET_MUSIC", 0.8f), 0.f);
}

TEST_F(Settings, ResolutionOutsideTheListDoesNothing) {
    auto& resolution = Spawn<ResolutionController>("Resolution", [](ResolutionController& r) {
        r.filteredResolutions = {{800.f, 600.f}, {1280.f, 720.f}};
    });
    // This size is not in the list, so any change by a bad index would show. Index 2 is the first
    // one past the end.
    eng::Screen::SetSize(1024, 768);
    for (int bad : {-1, 2, 1000}) resolution.SetResolution(bad);
    EXPECT_EQ(eng::Screen::Width(), 1024);
    EXPECT_EQ(eng::Screen::Height(), 768);
    resolution.SetResolution(1);
    EXPECT_EQ(eng::Screen::Width(), 1280);
    EXPECT_EQ(eng::Screen::Height(), 720);
}

class Shake : public CoreTest {
protected:
    eng::ImpulseListener& Camera(const std::string& name) {
        eng::GameObject& o = *world().CreateObject(name);
        // Kept inactive until both components are on, so that the shake component wakes with its
        // listener in place.
        o.SetActive(false);
        auto listener = o.AddComponent<eng::ImpulseListener>();
        o.AddComponent<CameraScreenShake>();
        o.SetActive(true);
        return *listener;
    }
};

TEST_F(Shake, SwitchReachesEveryCameraAndPersists) {
    auto& manager = Spawn<ScreenShakeManager>("Shake");
    auto& first = Camera("Cam1");
    auto& second = Camera("Cam2");
    EXPECT_TRUE(first.Enabled());
    manager.SetShake(false);
    EXPECT_FALSE(first.Enabled());
    EXPECT_FALSE(second.Enabled());
    EXPECT_FALSE(Camera("Late").Enabled()) << "a camera made afterwards reads the setting";

    // This destroys the old world along with manager, first and second; those references must not
    // be used below.
    Restart();
    Spawn<ScreenShakeManager>("Shake");
    EXPECT_FALSE(ScreenShakeManager::Instance->IsShakeEnabled);
    EXPECT_FALSE(Camera("Cam").Enabled());
}

TEST_F(PanelTest, SwitchJumpsSilentlyAndSlidesOnClickWhilePaused) {
    eng::GameObject& knob = Panel("Knob");
    auto& toggle = Spawn<SettingToggle>("Switch", [&](SettingToggle& t) { t.Handler = &knob; });
    auto rect = knob.GetComponent<eng::RectTransform>();
    // The handle stands at +68.6 for on and -68.6 for off; with nothing stored the switch starts
    // on.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 68.6f);
    std::vector<bool> heard;
    auto sub = toggle.OnValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
    // The second false suppresses the event, and the knob jumps within the call, without a frame.
    toggle.SetValue(false, false);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -68.6f);
    EXPECT_TRUE(heard.empty());

    world().time().timeScale = 0.f;
    // Listeners hear the new value within the call, while the knob needs frames: it has left the
    // off end after 0.1 s and arrived by 0.25 s.
    toggle.Toggle();
    EXPECT_EQ(heard, std::vector<bool>{true});
    StepSeconds(0.1f);
    EXPECT_GT(rect->anchoredPosition.x, -68.6f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 68.6f);
}

} // namespace
} // namespace coretest
