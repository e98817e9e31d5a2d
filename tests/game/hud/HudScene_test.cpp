// The HUD of the player's test level: the buttons and their overlays, the joystick area and the drag camera.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/content/Content.h"
#include "game/core/PauseMenu.h"
#include "game/player/PlayerController.h"

namespace hudtest {
namespace {

using eng::TouchPhase;

class HudScene : public ::testing::Test {
protected:
    HudScene() {
        RegisterTypesOnce();
        FreshPreferences();
        eng::Content::Load(WHEELHERO_CONTENT_DIR);
        eng::App::PrepareWorld(world);
        PauseMenu::gameIsPaused = false;
    }
    ~HudScene() override { PauseMenu::gameIsPaused = false; }

    void Load() {
        ASSERT_TRUE(world.LoadScene("PlayerTest"));
        Step();
        player = world.FindObjectOfType<PlayerController>();
        freelook = world.FindObjectOfType<eng::FreeLookCamera>();
        ASSERT_TRUE(player && freelook);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.f / 60.f);
    }
    eng::Input& input() { return world.GetModule<eng::Input>(); }
    float Fill(const std::string& path) {
        eng::GameObject* o = world.Find(path).Get();
        auto image = o ? o->GetComponent<eng::Image>() : eng::Ref<eng::Image>();
        return image ? image->FillAmount() : -1.f;
    }
    // One finger: down, dragged by step every frame, lifted.
    void Drag(eng::vec2 from, eng::vec2 step, int frames) {
        input().QueueTouch(5, TouchPhase::Began, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            input().QueueTouch(5, TouchPhase::Moved, from + step * float(i > 3 ? 3 : i));
            Step();
        }
        input().QueueTouch(5, TouchPhase::Ended, from + step * 3.f);
        Step();
    }

    eng::World world;
    eng::Ref<PlayerController> player;
    eng::Ref<eng::FreeLookCamera> freelook;
};

TEST_F(HudScene, ButtonsShowTheSetAndTheirOverlaysFollowTheGate) {
    Load();
    std::vector<std::string> shown;
    for (eng::Transform* child : world.Find("HUD/SkillButtons")->transform().Children())
        if (child->gameObject().ActiveSelf()) shown.push_back(child->gameObject().Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Minigun", "Bomb", "Jetpack"}));

    auto& ui = world.GetModule<eng::UiModule>();
    PauseMenu::gameIsPaused = true;
    EXPECT_TRUE(ui.Click("HUD/SkillButtons/Bomb"));
    Step();
    EXPECT_FLOAT_EQ(Fill("HUD/SkillButtons/Bomb/CoolDown"), 0.f) << "refused while paused: nothing to wait for";
    PauseMenu::gameIsPaused = false;
    EXPECT_TRUE(ui.Click("HUD/SkillButtons/Bomb"));
    Step();
    EXPECT_NEAR(Fill("HUD/SkillButtons/Bomb/CoolDown"), 1.f, 0.02f);
    Step(90);
    EXPECT_NEAR(Fill("HUD/SkillButtons/Bomb/CoolDown"), 0.5f, 0.02f);
}

TEST_F(HudScene, DragInsideTheJoystickDrivesOutsideTurnsTheCamera) {
    Load();
    const eng::vec3 start = player->transform().Position();
    const float heading = freelook->xAxis.value;
    Drag({200.f, 200.f}, {0.f, 40.f}, 40);   // thumb pushed up in the joystick area
    EXPECT_GT(player->transform().Position().z - start.z, 1.f) << "forward, away from the camera";
    EXPECT_FLOAT_EQ(freelook->xAxis.value, heading);

    const eng::vec3 parked = player->transform().Position();
    Drag({700.f, 400.f}, {-20.f, 0.f}, 3);   // a look drag to the left
    EXPECT_GT(freelook->xAxis.value - heading, 0.5f);
    EXPECT_NEAR(glm::length(player->transform().Position() - parked), 0.f, 0.05f);
}

} // namespace
} // namespace hudtest
