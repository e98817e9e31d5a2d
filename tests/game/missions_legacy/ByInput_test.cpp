// The older scripts the newer story levels carry, met by the newer player driven with the keyboard axis:
// the bouncer's street, the money gate, the key door and the train.
#include "LegacyFlowFixture.h"
#include "engine/core/Prefab.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/missions/MoneyUI.h"
#include "game/missions/legacy/AjoController.h"
#include "game/missions/legacy/BouncerController.h"
#include "game/missions/legacy/CheckEnoughMoney.h"
#include "game/missions/legacy/DestroySombreroBytren.h"
#include "game/missions/legacy/puerta2Controller.h"
#include "game/missions/props/KeyController.h"
#include "game/missions/props/MayoController.h"
#include "game/missions/props/MoneyController.h"

namespace legacyflowtest {
namespace {

// Drives the player in a straight line along z into one legacy script after another's trigger or
// reach, using the W key rather than setting positions. The constructor puts the player at the
// origin, each test places its objects further along the line in the order they must be met, and
// DriveUntil steps the world until a condition holds. Items such as the garlic, the money and the
// key therefore have to lie at a smaller z than whatever asks for them.
class ByInput : public LegacyFlowTest {
public:
    ByInput() { player = NewerPlayer({0.f, 0.f, 0.f}, 7); }

    // Holds W (forward, away from the camera) until `done` or the time is up.
    bool DriveUntil(const std::function<bool()>& done, float seconds) {
        world.GetModule<eng::Input>().QueueKey("W", true);
        const int frames = int(seconds / kFrame);
        for (int i = 0; i < frames && !done(); ++i) Step();
        world.GetModule<eng::Input>().QueueKey("W", false);
        // One more frame runs after the key is released, and the condition is then asked again, so
        // the answer describes the world after that frame.
        Step();
        return done();
    }
    // With the player gone this gives -1, so a wait for a larger z stays false instead of reading
    // a dead reference.
    [[nodiscard]] float Z() const { return player ? player->transform().Position().z : -1.f; }
    template <class T> eng::Ref<T> Zone(const std::string& name, float z) {
        return Trigger(name, {0.f, 1.f, z}).AddComponent<T>();
    }

    eng::Ref<PlayerController> player;
};

TEST_F(ByInput, TheBouncerEatsGarlicAndMayonnaiseAndLeavesTheWayOn) {
    auto garlic = Zone<AjoController>("Garlic", 4.f);
    Zone<MayoController>("Mayo", 8.f);
    auto& door = Trigger("Bouncer", {0.f, 1.f, 13.f});
    door.AddComponent<eng::Animator>()->controller = States({"Idle", "BouncerEmpuja", "BouncerComer"});
    auto bouncer = door.AddComponent<BouncerController>();
    bouncer->PlayerController = player;
    // what he leaves: a doorway into the next scene
    auto loader = std::make_shared<eng::PrefabData>();
    // The prefab is built in memory: a trigger box 3 units wide with the scene loader on it, large
    // enough to take in a player who stands still before the bouncer.
    loader->name = loader->file = "Loader";
    loader->object = {{"name", "Loader"},
                      {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {3, 3, 3}}}}},
                                      {{"type", "CargarSiguienteEscena"}}}}};
    bouncer->cargadorEscena = loader;

    ASSERT_TRUE(DriveUntil([&] { return Z() > 12.f; }, 10.f));
    EXPECT_TRUE(player->HavingGalic);
    EXPECT_TRUE(player->HavingMayone);
    EXPECT_FALSE(garlic);
    EXPECT_EQ(door.GetComponent<eng::Animator>()->CurrentStateName(), "BouncerComer");
    StepSeconds(4.8f);
    EXPECT_EQ(Scene(), kStart) << "he is still eating";
    // Together with the 4.8 s above this makes 5.2 s, so the scene has to change in the 0.4 s
    // between the two checks.
    StepSeconds(0.4f);
    EXPECT_EQ(Scene(), kStart + 1) << "the loader he left takes the player standing there on";
}

class MoneyGate : public ByInput, public ::testing::WithParamInterface<float> {};

TEST_P(MoneyGate, LetsThroughOnlyAPlayerWithAHundredDollars) {
    auto& hud = Make("HUD");
    hud.AddComponent<MoneyUI>()->playerController = player;
    Zone<MoneyController>("Sixty", 4.f)->Amount = 60.f;
    // The two parameters lie on either side of the limit: 60 + 40 = 100 passes, 60 + 39 = 99 does
    // not.
    Zone<MoneyController>("More", 8.f)->Amount = GetParam();
    Zone<CheckEnoughMoney>("Gate", 14.f);
    const bool enough = 60.f + GetParam() >= 100.f;
    // Either outcome ends the drive, a new scene or a player 2 units past the gate's centre, so
    // the return value is left unused.
    DriveUntil([&] { return Scene() != kStart || Z() > 16.f; }, 10.f);
    EXPECT_EQ(Scene(), enough ? kStart + 1 : kStart);
    // The player is read only when he was refused, as a change of scene may have removed him.
    if (!enough) {
        EXPECT_FALSE(player->Having100Dollars);
    }
}

INSTANTIATE_TEST_SUITE_P(Purse, MoneyGate, ::testing::Values(40.f, 39.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param >= 40.f ? std::string("Hundred") : std::string("NinetyNine");
                         });

TEST_F(ByInput, TheKeyDoorOpensForTheKeyAndWakesTheRocketSoldiers) {
    Zone<KeyController>("Key", 4.f);
    auto& o = Make("Door");
    o.transform().SetPosition({0.f, 1.f, 12.f});
    auto door = o.AddComponent<puerta2Controller>();
    // Bit 7 goes with the 7 given to NewerPlayer in the constructor; the two have to change
    // together.
    door->PlayerLayer = 1 << 7;
    door->SphereRange = 3.f;
    std::vector<eng::Ref<UltimateBazookaEnemy>> soldiers;
    for (auto* field : {&door->bazookaEnemy, &door->bazookaEnemy2}) {
        auto& soldier = Make("Rocket soldier");
        soldier.SetActive(false);
        *field = soldier.AddComponent<UltimateBazookaEnemy>();
        soldiers.push_back(*field);
    }
    ASSERT_TRUE(DriveUntil([&] { return !door; }, 10.f));
    EXPECT_TRUE(player->HavingKey);
    // The door stands at 12 and reaches 3, so it should open near z = 9; the further 1 is
    // tolerance, and opening at 8 or earlier fails.
    EXPECT_GT(Z(), 12.f - 3.f - 1.f) << "it opens when he comes within reach";
    for (const auto& s : soldiers) EXPECT_EQ(s->SightRange, 45.f);
}

TEST_F(ByInput, TheTrainKillsThePlayerAsSoonAsHisBodyIsWithinFiveMetres) {
    auto& train = Make("Train");
    train.transform().SetPosition({0.f, 1.f, 12.f});
    train.AddComponent<DestroySombreroBytren>();
    ASSERT_TRUE(DriveUntil([&] { return player->Health <= 0.f; }, 10.f));
    // His capsule (0.5 m round its axis) has just touched the sweep's 5 m: one frame's drive at most.
    const float axisDistance = 12.f - Z();
    EXPECT_LE(axisDistance, 5.5f);
    // A reach measured to the player's axis would kill only at 5.0 or less. Touching his body does
    // it near 5.5, at about z = 6.5, which is what the two bounds tell apart.
    EXPECT_GT(axisDistance, 5.0f);
}

} // namespace
} // namespace legacyflowtest
