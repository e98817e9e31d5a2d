// The HUDs of the test levels: the buttons and their overlays, the held equipment buttons, the joystick
// area and the drag camera.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/content/Content.h"
#include "game/core/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "game/player/SombreroHectorLanza.h"
#include "support/NamedCase.h"

namespace hudtest {
namespace {

using eng::TouchPhase;

// Loads the real test levels and works their HUD as a player would, with queued touches and button
// clicks. Input goes into the input or UI module, a step carries it through to the player and the
// camera, and the tests then read overlay fills, equipment state and positions. The constructor
// loads the content and prepares the world, and each test calls Load before it touches player or
// freelook, which are empty until then. Tests that hold a button with a finger also switch on
// followInputPointers before loading.
class HudScene : public testsupport::GameTest {
protected:
    HudScene() {
        eng::Content::Load(WHEELHERO_CONTENT_DIR);
        eng::App::PrepareWorld(world);
    }

    void Load(const char* scene = "PlayerTest") {
        ASSERT_TRUE(world.LoadScene(scene));
        Step();
        player = world.FindObjectOfType<PlayerController>();
        freelook = world.FindObjectOfType<eng::FreeLookCamera>();
        ASSERT_TRUE(player && freelook);
    }
    eng::Input& input() { return world.GetModule<eng::Input>(); }
    // Returns -1 when the object or its image is missing. No real fill has that value, so a wrong
    // path fails the check instead of passing as an empty overlay.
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
            // The offset grows for three frames and then stays at three steps, so a long drag
            // becomes a held thumb. With a step of 40 and 40 frames, the finger reaches 120 pixels
            // and stays there for the rest.
            input().QueueTouch(5, TouchPhase::Moved, from + step * float(i > 3 ? 3 : i));
            Step();
        }
        input().QueueTouch(5, TouchPhase::Ended, from + step * 3.f);
        Step();
    }

    // The centre of an interface object on the screen, as a finger would find it.
    eng::vec2 Centre(const std::string& path) {
        eng::GameObject* o = world.Find(path).Get();
        eng::RectTransform* r = o ? eng::RectTransform::Of(*o) : nullptr;
        if (!r) {
            // Marks the test as failed but lets it go on with a position of zero.
            ADD_FAILURE() << "no interface object " << path;
            return {};
        }
        return eng::vec2(r->LocalToWorld() * eng::vec4(r->Rect().Center(), 0.f, 1.f));
    }
    // Lists the direct children that are switched on, in hierarchy order, so comparing the result
    // also checks the order of the buttons.
    std::vector<std::string> ShownButtons() {
        std::vector<std::string> shown;
        for (eng::Transform* child : world.Find("HUD/SkillButtons")->transform().Children())
            if (child->gameObject().ActiveSelf()) shown.push_back(child->gameObject().Name());
        return shown;
    }

    eng::Ref<PlayerController> player;
    eng::Ref<eng::FreeLookCamera> freelook;
};

TEST_F(HudScene, ButtonsShowTheSetAndTheirOverlaysFollowTheGate) {
    Load();
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Minigun", "Bomb", "Jetpack"}));

    auto& ui = world.GetModule<eng::UiModule>();
    PauseMenu::gameIsPaused = true;
    // The click itself succeeds even while paused. It is the skill behind the button that refuses,
    // which is why the overlay stays empty.
    EXPECT_TRUE(ui.Click("HUD/SkillButtons/Bomb"));
    Step();
    EXPECT_FLOAT_EQ(Fill("HUD/SkillButtons/Bomb/CoolDown"), 0.f) << "refused while paused: nothing to wait for";
    PauseMenu::gameIsPaused = false;
    EXPECT_TRUE(ui.Click("HUD/SkillButtons/Bomb"));
    Step();
    EXPECT_NEAR(Fill("HUD/SkillButtons/Bomb/CoolDown"), 1.f, 0.02f);
    // 90 frames are 1.5 s and use up half the overlay, so the full cooldown is 3 s.
    Step(90);
    EXPECT_NEAR(Fill("HUD/SkillButtons/Bomb/CoolDown"), 0.5f, 0.02f);
}

// A finger on a held equipment button runs the piece until it lifts, or until the touch is cancelled.
struct HoldCase : testsupport::NamedCase {
    const char* scene;
    const char* piece;
    TouchPhase lift;
};
class HeldButtons : public HudScene, public testing::WithParamInterface<HoldCase> {};

// One body serves both pieces: the minigun is judged by its shots, the jetpack by height and fuel.
TEST_P(HeldButtons, RunThePieceWhileTheFingerStays) {
    const auto& c = GetParam();
    world.GetModule<eng::UiModule>().settings.followInputPointers = true;   // as a headless run has it
    Load(c.scene);
    Step(10);
    const bool minigun = std::string(c.piece) == "Minigun";
    const eng::vec2 at = Centre(std::string("HUD/SkillButtons/") + c.piece);
    input().QueueTouch(3, TouchPhase::Began, at);
    Step();
    // The finger stays down without moving for half a second, and the piece has to keep running
    // all that time.
    input().QueueTouch(3, TouchPhase::Stationary, at);
    Step(30);
    if (minigun) {
        EXPECT_TRUE(player->isHoldingMinigun);
        EXPECT_GE(player->shootedBulletNumber, 2);
        EXPECT_FALSE(world.FindObjectsOfType<SombreroHectorLanza>().empty()) << "bullets in the air";
    } else {
        EXPECT_TRUE(player->isHoldingJetpack);
        EXPECT_GT(player->transform().Position().y, 0.5f) << "it lifts";
        EXPECT_LT(player->jetpackCurrentFuel, player->JetpackMaxFuel);
    }
    // Ended and Canceled must both release the button, or a touch taken away by the system would
    // leave the piece running.
    input().QueueTouch(3, c.lift, at);
    Step();
    EXPECT_FALSE(minigun ? player->isHoldingMinigun : player->isHoldingJetpack);
    // Taken after the release and compared half a second later: no further shot may leave, and the
    // fuel may neither drop nor refill.
    const int shots = player->shootedBulletNumber;
    const float fuel = player->jetpackCurrentFuel;
    Step(30);
    EXPECT_EQ(player->shootedBulletNumber, shots);
    EXPECT_FLOAT_EQ(player->jetpackCurrentFuel, fuel);
}

// Each piece is tried in both levels and is released once by lifting the finger and once by a
// cancelled touch.
INSTANTIATE_TEST_SUITE_P(Levels, HeldButtons,
                         testing::Values(HoldCase{"PlayerTestMinigun", "PlayerTest", "Minigun", TouchPhase::Ended},
                                         HoldCase{"PlayerTestJetpack", "PlayerTest", "Jetpack", TouchPhase::Canceled},
                                         HoldCase{"EnemyTestMinigun", "EnemyTest", "Minigun", TouchPhase::Canceled},
                                         HoldCase{"EnemyTestJetpack", "EnemyTest", "Jetpack", TouchPhase::Ended}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudScene, AHeldButtonThatIsHiddenLetsGo) {
    world.GetModule<eng::UiModule>().settings.followInputPointers = true;
    Load("EnemyTest");
    input().QueueTouch(4, TouchPhase::Began, Centre("HUD/SkillButtons/Minigun"));
    Step();
    ASSERT_TRUE(player->isHoldingMinigun);
    world.Find("HUD/SkillButtons/Minigun")->SetActive(false);   // as a loadout pass hides it
    // There is no step in between, so the release has to happen while the button is being hidden
    // and not in a later frame.
    EXPECT_FALSE(player->isHoldingMinigun);
}

TEST_F(HudScene, TheArenaShowsTheClockAndItsButtonsMatchTheKeys) {
    Load("EnemyTest");
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Clock", "Bomb remote control", "Bomb", "Minigun", "Jetpack"}));
    // The unlocked list holds only the first three. Minigun and Jetpack have buttons as well but
    // are not part of this list.
    EXPECT_EQ(player->unlockedEquipmentList, (std::vector<std::string>{"Clock", "Bomb remote control", "Bomb"}));
    int stops = 0;
    auto heard = player->OnClockSkillStart.Subscribe([&] { ++stops; });
    EXPECT_TRUE(world.GetModule<eng::UiModule>().Click("HUD/SkillButtons/Clock"));
    Step();
    // A single click must raise the clock event exactly once.
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(Fill("HUD/SkillButtons/Clock/CoolDown"), 1.f, 0.02f);
}

TEST_F(HudScene, DragInsideTheJoystickDrivesOutsideTurnsTheCamera) {
    Load();
    const eng::vec3 start = player->transform().Position();
    const float heading = freelook->xAxis.value;
    // The finger goes from y = 200 to 320 and is held there, which gives the player time to cover
    // more than 1 m.
    Drag({200.f, 200.f}, {0.f, 40.f}, 40);   // thumb pushed up in the joystick area
    EXPECT_GT(player->transform().Position().z - start.z, 1.f) << "forward, away from the camera";
    // The camera must not turn at all, or the joystick finger would be steering both.
    EXPECT_FLOAT_EQ(freelook->xAxis.value, heading);

    // Measured again after the drive, so the look drag is judged only by what it moves itself.
    const eng::vec3 parked = player->transform().Position();
    Drag({700.f, 400.f}, {-20.f, 0.f}, 3);   // a look drag to the left
    // Dragging left by 60 pixels in total raises the horizontal axis value, while the player may
    // shift by no more than 5 cm.
    EXPECT_GT(freelook->xAxis.value - heading, 0.5f);
    EXPECT_NEAR(glm::length(player->transform().Position() - parked), 0.f, 0.05f);
}

} // namespace
} // namespace hudtest
