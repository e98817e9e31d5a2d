// The player's test level played with the scripted run the headless runner uses, read back through the
// same world dump that --dump writes.
#include <string>

#include "PlayerFixture.h"
#include "engine/content/Content.h"
#include "engine/input/InputScript.h"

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

TEST(PlayerTestLevel, DriveJumpAndTakeAHitFromTheHazard) {
    static const bool registered = [] {
        eng::App::RegisterEngineTypes();
        game::RegisterGameTypes();
        return true;
    }();
    (void)registered;
    eng::Content::Load(WHEELHERO_CONTENT_DIR);   // other content may still have problems; ours must build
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

}  // namespace
}  // namespace playertest
