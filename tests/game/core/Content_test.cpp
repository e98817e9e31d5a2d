/*
 * Checks the shipped content from two sides: the achievement configs as plain data, and the pause
 * scene as something that can be played frame by frame. The fixture registers the component types
 * and loads the content folder; each test then looks configs up by name or builds the scene
 * through a one-entry build list. Input is queued or a button pressed, frames are stepped, and the
 * scene is read back. PauseMenu::gameIsPaused is static and outlives the world, so the scene tests
 * clear it before the first frame.
 */
#include <set>

#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTypes.h"
#include "game/core/PauseMenu.h"
#include "game/menus/SettingToggle.h"
#include "tests/game/core/CoreFixture.h"

namespace coretest {
namespace {

const std::filesystem::path kContent = WHEELHERO_CONTENT_DIR;

class ShippedContent : public CoreTest {
protected:
    ShippedContent() {
        eng::RegisterUiTypes();
        eng::RegisterAudioTypes();
        eng::RegisterTweenTypes();
        eng::RegisterCameraTypes();
        // Only problems that mention achievements fail a test; the rest are passed over. The check
        // is non-fatal, so the test body still runs after a failure here.
        std::vector<std::string> problems;
        eng::Content::Load(kContent, &problems);
        for (const auto& p : problems)
            EXPECT_EQ(p.find("achievements"), std::string::npos) << p;   // others' content is not ours to judge
    }
};

TEST_F(ShippedContent, EveryAchievementTypeHasRisingStages) {
    std::set<int> types;
    for (const auto& name : eng::Assets::Names<AchievementConfig>()) {
        auto c = eng::Assets::Find<AchievementConfig>(name);
        types.insert(int(c->type));
        // These four types need exactly three stages, every other type exactly one. With one stage
        // the comparison of required values below never runs, as there is no earlier stage to rise
        // from.
        const bool threeStages = c->type == AchievementType::DefeatEnemies || c->type == AchievementType::UsingFartStunEnemies ||
                                 c->type == AchievementType::DeathTime || c->type == AchievementType::WatchAdTimes;
        EXPECT_EQ(c->stages.size(), threeStages ? 3u : 1u) << name;
        for (size_t i = 0; i < c->stages.size(); ++i) {
            EXPECT_GT(c->stages[i].rewardGold, 0) << name;
            if (i > 0) {
                EXPECT_GT(c->stages[i].requiredValue, c->stages[i - 1].requiredValue) << name;
            }
        }
    }
    // The set counts distinct types, so two configs of one type count once and cannot hide a type
    // that has none. It also fails when no config was found and the loop never ran.
    EXPECT_EQ(types.size(), size_t(kAchievementTypeCount));
}

// The small pause scene, driven as a scripted run would: a tap on the pause button, a switch, Escape.
// A stored sensitivity that is not a number reaches the slider as its default, never as "nan".
TEST_F(ShippedContent, ANonFiniteStoredSensitivityShowsTheDefault) {
    // The file must be written before ReopenShared, which reads it. X holds the bad value; Y is a
    // valid neighbour that must come through unchanged.
    WriteText(folder / "prefs.json", R"({"CAM_SENS_X": {"float": "NaN"}, "CAM_SENS_Y": {"float": 0.5}})");
    eng::Preferences::ReopenShared();
    world().SetBuildList({{"PauseTest", [](eng::World& w, eng::Scene& s) {
                              return eng::Content::BuildSceneFile(w, s, kContent / "scenes" / "pause_test.json");
                          }}});
    ASSERT_TRUE(world().LoadScene(0));
    PauseMenu::gameIsPaused = false;
    Step(2);
    world().GetModule<eng::UiModule>();
    world().GetModule<eng::Input>().QueueNamedClick("Canvas/PauseButton");
    // The click is only queued, so frames must pass before it counts: 0.4 s at 1/60 s is 24 steps.
    StepSeconds(0.4f);
    ASSERT_TRUE(PauseMenu::gameIsPaused) << "the click by path opened the pause panel";
    eng::Transform* panel = world().Find("Canvas")->transform().Find("PausePanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Find("SensitivityXText")->gameObject().GetComponent<eng::Text>()->text, "0.3000");
    EXPECT_FLOAT_EQ(panel->Find("SenXSlider")->gameObject().GetComponent<eng::Slider>()->Value(), 0.3f);
    EXPECT_FLOAT_EQ(panel->Find("SenYSlider")->gameObject().GetComponent<eng::Slider>()->Value(), 0.5f);
    PauseMenu::gameIsPaused = false;
}

TEST_F(ShippedContent, PauseSceneRunsHeadless) {
    world().SetBuildList({{"PauseTest", [](eng::World& w, eng::Scene& s) {
                              return eng::Content::BuildSceneFile(w, s, kContent / "scenes" / "pause_test.json");
                          }}});
    ASSERT_TRUE(world().LoadScene(0));
    PauseMenu::gameIsPaused = false;
    Step(2);
    eng::ObjectRef canvas = world().Find("Canvas");
    ASSERT_TRUE(canvas);
    // Inactive objects too: the panel starts hidden.
    auto find = [&](std::string_view path) {
        // The search starts at the canvas, so its own name is cut off: "Canvas/PausePanel" is
        // looked up as "PausePanel". A path must therefore begin with "Canvas/". A missing object
        // gives a null reference, which ASSERT_TRUE can report.
        eng::Transform* t = canvas->transform().Find(path.substr(std::string_view("Canvas/").size()));
        return eng::ObjectRef(t ? &t->gameObject() : nullptr);
    };
    auto panel = find("Canvas/PausePanel");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(find("Canvas/PauseButton")->GetComponent<eng::Button>()->Press());
    StepSeconds(0.4f);
    EXPECT_TRUE(PauseMenu::gameIsPaused);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(world().time().timeScale, 0.f);
    EXPECT_EQ(find("Canvas/PausePanel/SensitivityXText")->GetComponent<eng::Text>()->text, "0.3000");
    EXPECT_FALSE(find("Canvas/PausePanel/SenXSlider")->GetComponent<eng::Slider>()->interactable) << "no touch camera here";

    auto music = find("Canvas/PausePanel/MusicToggle");
    EXPECT_TRUE(music->GetComponent<SettingToggle>()->IsOn());
    ASSERT_TRUE(music->GetComponent<eng::Button>()->Press());
    EXPECT_FALSE(music->GetComponent<SettingToggle>()->IsOn());
    // A second Preferences object reads the file itself, not the shared copy in memory. The
    // fallback of 0.8 tells a missing key from a stored 0.
    EXPECT_EQ(eng::Preferences(folder / "prefs.json").GetFloat("SET_MUSIC", 0.8f), 0.f) << "flushed at once";

    // The step between press and release gives the scene one frame with the key down.
    world().GetModule<eng::Input>().QueueKey("Escape", true);
    Step();
    world().GetModule<eng::Input>().QueueKey("Escape", false);
    StepSeconds(0.5f);
    EXPECT_FALSE(PauseMenu::gameIsPaused);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(world().time().timeScale, 1.f);
}

} // namespace
} // namespace coretest
