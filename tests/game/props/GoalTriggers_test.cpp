// The goal triggers of the relay ridge, the yards and the sky road: only the player sets them off, and
// each acts once however often he drives through; the yards' portal shows the next yard alone.
#include <array>
#include <functional>

#include "PropsFixture.h"
#include "engine/core/TypeRegistry.h"
#include "game/arena/teleporter.h"
#include "game/missions/Level12Controller.h"
#include "game/missions/Level13Controller.h"
#include "game/missions/Level15Controller.h"
#include "game/missions/props/DinamitaController.h"
#include "game/missions/props/Level12EndCollider.h"
#include "game/missions/props/tpLevel16.h"
#include "support/NamedCase.h"

namespace goaltriggertest {
namespace {

using propstest::PropsTest;

// One row per goal trigger. The work is split in two: place runs once inside the test's world, and
// the function it returns is called later, before and after the player's visits. That function
// must therefore capture refs to live components and read them at each call, not a value taken
// during the setup.
struct TriggerCase : testsupport::NamedCase {
    // Sets the trigger up at (0, 0, 5) on its mission; answers how many times the mission heard it.
    std::function<std::function<int()>(PropsTest&)> place;
};

// Prop is protected in PropsTest, while the rows' lambdas are free functions that get a PropsTest&
// and cast it down to this class. At and Mission are public so that the lambdas can build through
// them. The cast holds because the rows are instantiated for this fixture alone.
class GoalTrigger : public PropsTest, public testing::WithParamInterface<TriggerCase> {
public:
    template <class T> eng::Ref<T> At() { return Prop<T>({0.f, 0.f, 5.f}, "Goal"); }
    eng::GameObject& Mission() { return Make("Mission"); }
};

TEST_P(GoalTrigger, OnlyThePlayerSetsItOffAndOnlyOnce) {
    const auto heard = GetParam().place(*this);
    // A complete player body with controller and layer, from which just the tag is taken, so the
    // zero below rests on the tag and not on a missing component.
    auto stranger = SpawnPlayer({0.f, 0.f, -10.f}, "Crate");
    stranger->gameObject().SetTag("Untagged");
    auto player = SpawnPlayer();
    // One step with both bodies outside the box, so that the moves below are entries and not
    // overlaps present from the start.
    Step();
    Put(*stranger, {0.f, 0.f, 5.f});
    Step(3);
    EXPECT_EQ(heard(), 0) << "not the player";
    // Each visit ends 15 m away from the trigger, at z = -10 against z = 5. Without leaving, the
    // second Put would continue the first contact and prove nothing about repeated ones.
    for (int visit = 0; visit < 2; ++visit) {
        Put(*player, {0.f, 0.f, 5.f});
        Step(3);
        Put(*player, {0.f, 0.f, -10.f});
        Step(3);
    }
    EXPECT_EQ(heard(), 1);
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalTrigger, testing::Values(
    TriggerCase{"RelayHut", [](PropsTest& t) -> std::function<int()> {
        auto& f = static_cast<GoalTrigger&>(t);
        auto mission = f.Mission().AddComponent<Level12Controller>();
        auto relay = f.At<Level12EndCollider>();
        relay->Level12Controller = mission;
        // This row reads a flag of the trigger, not of the mission, so the trigger has to outlive
        // the visits. An int made from a bool is 0 or 1, which fits the counts expected by the
        // test.
        return [relay] { return int(relay->hadWon); };
    }},
    TriggerCase{"RoadDoor", [](PropsTest& t) -> std::function<int()> {
        auto& f = static_cast<GoalTrigger&>(t);
        auto mission = f.Mission().AddComponent<Level15Controller>();
        auto door = f.At<tpLevel16>();
        door->Level15Controller = mission;
        return [mission] { return int(mission->hasWon); };
    }},
    TriggerCase{"BombPiece", [](PropsTest& t) -> std::function<int()> {
        auto& f = static_cast<GoalTrigger&>(t);
        auto mission = f.Mission().AddComponent<Level13Controller>();
        // One piece out of three keeps the count below the target, so the row looks at the
        // counting and not at the end of the mission.
        mission->TargetNumber = 3;
        auto piece = f.At<DinamitaController>();
        piece->level13Controller = mission;
        // Captures the mission, because a piece goes away when it is picked up and could not be
        // read afterwards.
        return [mission] { return mission->collectedNumber; };
    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, APieceGoesWhenPickedUpAndItsSoundPlaysOnTheMissionsSource) {
    auto mission = Make("Mission").AddComponent<Level13Controller>();
    // The sound is a child of the mission's object, so it survives the piece. Its clip lasts 0.25
    // s, far longer than the two steps before the check that it is playing.
    auto sound = Sound(mission->gameObject(), "PickUp");
    auto piece = Prop<DinamitaController>({0.f, 0.f, 5.f}, "Piece");
    piece->level13Controller = mission;
    piece->levantar = sound;
    auto player = SpawnPlayer();
    Step();
    Put(*player, {0.f, 0.f, 5.f});
    Step(2);
    EXPECT_FALSE(world.Find("Piece"));
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(mission->collectedNumber, 1);
}

// Waves count from 1 while the array counts from 0: shown[i] is the expected state of area i + 1,
// so wave 2 expects true at shown[1].
struct WaveCase : testsupport::NamedCase {
    int wave;
    std::array<bool, 3> shown;
};
class Waves : public PropsTest, public testing::WithParamInterface<WaveCase> {};

// The portal of a yard sends the player to the next yard's arrival and tells the mission its wave.
TEST_P(Waves, ThePortalShowsExactlyTheAreaOfItsWave) {
    const auto& c = GetParam();
    auto mission = Make("Mission").AddComponent<Level13Controller>();
    // The order of the pushes matters: index i must hold the area of wave i + 1, as the table's
    // array assumes.
    for (int i = 0; i < 3; ++i) mission->Waves.push_back(Make("Wave" + std::to_string(i + 1)).Self());
    auto& arrival = Make("Arrival");
    arrival.transform().SetPosition({12.f, 0.f, 0.f});
    auto portal = Prop<teleporter>({0.f, 0.f, 5.f}, "Portal");
    portal->Target = arrival.transform().Self<eng::Transform>();
    portal->TargetWave = c.wave;
    portal->Level13Controller = mission;
    auto player = SpawnPlayer();
    Step();
    Put(*player, {0.f, 0.f, 5.f});
    Step(2);
    EXPECT_EQ(mission->CurrentWave, c.wave);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mission->Waves[size_t(i)]->ActiveSelf(), c.shown[size_t(i)]) << "wave " << i + 1;
    // The player was put at x = 0 and the arrival is at x = 12, so half a metre of slack still
    // tells a teleported player from one who stayed.
    EXPECT_NEAR(player->transform().Position().x, 12.f, 0.5f);
}

// The last row goes one past the three areas: wave 4 has no entry in the list, yet the mission
// takes the number and hides all three.
INSTANTIATE_TEST_SUITE_P(Portal, Waves, testing::Values(
    WaveCase{"First", 1, {true, false, false}},
    WaveCase{"Second", 2, {false, true, false}},
    WaveCase{"Third", 3, {false, false, true}},
    WaveCase{"PastTheLast", 4, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace goaltriggertest
