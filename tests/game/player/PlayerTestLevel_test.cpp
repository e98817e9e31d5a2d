// The player's test level played with the scripted run the headless runner uses, read back through the
// same world dump that --dump writes.
#include <string>

#include "PlayerFixture.h"
#include "engine/content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "support/GameTypesOnce.h"

namespace playertest {
namespace {

const eng::Json* FindComponent(const eng::Json& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == type) return &c;
    return nullptr;
}

const eng::Json* FindObject(const eng::Json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

void RegisterOnce() {
    testsupport::RegisterGameTypesOnce();
    eng::Content::Load(WHEELHERO_CONTENT_DIR);   // other content may still have problems; ours must build
}

TEST(PlayerTestLevel, DriveJumpAndTakeAHitFromTheHazard) {
    RegisterOnce();
    eng::World world;
    eng::App::PrepareWorld(world);
    ASSERT_TRUE(world.LoadScene("PlayerTest"));
    auto script = eng::InputScript::Load(std::string(WHEELHERO_TEST_FIXTURES) + "/player/done_when.json");
    ASSERT_TRUE(script);
    script->Attach(world.GetModule<eng::Input>());
    int jumps = 0;
    auto player = world.FindObjectOfType<PlayerController>();
    ASSERT_TRUE(player);
    auto heard = player->OnJump.Subscribe([&] { ++jumps; });
    for (int i = 0; i < 240; ++i) world.Step(1.f / 60.f);

    const eng::Json dump = world.Dump();
    const auto* playerObject = FindObject(dump, "Player");
    const auto* controller = FindComponent(dump, "Player", "PlayerController");
    const auto* hazard = FindComponent(dump, "Hazard", "PlayerTestHazard");
    ASSERT_TRUE(playerObject && controller && hazard);
    const auto& fields = (*controller)["fields"];
    EXPECT_NEAR((*playerObject)["position"][2].get<float>(), fields["movementSpeed"].get<float>(), 0.25f)
        << "one second of forward at movementSpeed";
    EXPECT_NEAR((*playerObject)["position"][1].get<float>(), 0.f, 0.03f);
    EXPECT_TRUE(fields["isGrounded"].get<bool>());
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(fields["Health"].get<float>(), 90.f);
    EXPECT_EQ((*hazard)["fields"]["hits"], 1);
    EXPECT_EQ((*hazard)["fields"]["healthChangedCount"], 1);
    EXPECT_FLOAT_EQ((*hazard)["fields"]["lastOldHealth"].get<float>(), 100.f);
    EXPECT_FLOAT_EQ((*hazard)["fields"]["lastNewHealth"].get<float>(), 90.f);
    EXPECT_LT((*playerObject)["position"][0].get<float>(), 1.f) << "the hit pushed the player back from the hazard";
}

// The level loaded as a headless run has it, driven frame by frame through the input module.
class PlayerTestScene : public ::testing::Test {
protected:
    PlayerTestScene() {
        RegisterOnce();
        eng::App::PrepareWorld(world);
        world.GetModule<eng::UiModule>().settings.followInputPointers = true;
    }
    void Load() {
        ASSERT_TRUE(world.LoadScene("PlayerTest"));
        player = world.FindObjectOfType<PlayerController>();
        ASSERT_TRUE(player);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.f / 60.f);
    }
    void Tap(const char* key) {
        input().QueueKey(key, true);
        Step();
        input().QueueKey(key, false);
        Step();
    }
    eng::vec2 Centre(const char* path) {
        eng::GameObject* o = world.Find(path).Get();
        auto* rect = o ? eng::RectTransform::Of(*o) : nullptr;
        if (!rect) ADD_FAILURE() << "no interface object " << path;
        return rect ? eng::vec2(rect->LocalToWorld() * eng::vec4(rect->Rect().Center(), 0.f, 1.f)) : eng::vec2(0.f);
    }
    eng::Input& input() { return world.GetModule<eng::Input>(); }

    eng::World world;
    eng::Ref<PlayerController> player;
};

// Q plays the combo on the avatar model, whose animation events hold the next swing and deal the hit;
// every slot key does something.
TEST_F(PlayerTestScene, TheComboAndEverySlotKeyWork) {
    Load();
    Step(30);
    std::vector<std::string> states;
    for (int hit = 0; hit < 3; ++hit) {
        Tap("Q");
        Step(5);
        EXPECT_TRUE(player->IsAttacking) << "hit " << hit;
        states.push_back(player->_animator->CurrentStateName());
        Step(25);
        EXPECT_FALSE(player->IsAttacking) << "hit " << hit;
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Attack1", "Attack2", "Attack3"}));

    int stops = 0;
    auto heard = player->OnClockSkillStart.Subscribe([&] { ++stops; });
    Tap("1");
    EXPECT_EQ(stops, 1) << "key 1: the clock";
    Step(4 * 60);   // the remote's first cooldown
    Tap("2");
    EXPECT_TRUE(world.Find("RemoteBlast")) << "key 2: the bomb remote";
    Tap("3");
    EXPECT_TRUE(world.Find("Bomb")) << "key 3: a thrown bomb";
}

// Flown over the border with the jetpack, the player lands in the kill zone instead of falling for ever.
TEST_F(PlayerTestScene, AFlightOverTheBorderEndsInTheKillZone) {
    Load();
    Step(10);
    const eng::vec2 at = Centre("HUD/SkillButtons/Jetpack");
    input().QueueTouch(2, eng::TouchPhase::Began, at);
    input().SetAxisOverride("Vertical", -1.f);   // back, toward the south border
    Step(150);
    input().QueueTouch(2, eng::TouchPhase::Ended, at);
    float lowest = 0.f;
    for (int i = 0; i < 10 * 60; ++i) {
        Step();
        lowest = std::min(lowest, player->transform().Position().y);
    }
    EXPECT_LT(player->transform().Position().z, -10.5f) << "over the border";
    EXPECT_FLOAT_EQ(player->Health, 0.f) << "the kill zone took him";
    EXPECT_GT(lowest, -25.f) << "the pit's floor catches him";
}

}  // namespace
}  // namespace playertest
