// The finishes of the bus level and the labyrinth: the watch on the enemy car that asks for the win
// every frame once the car is wrecked, and the labyrinth's door, which only the player's layer opens.
#include <functional>

#include "PropsFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "game/bosses/AutoAtaque.h"
#include "game/missions/BackroomController.h"
#include "game/missions/Level18Controller.h"
#include "game/missions/props/BackroomDoor.h"
#include "game/missions/props/CambioEscenaAutos.h"
#include "support/NamedCase.h"

namespace propstest {
namespace {

// Builds the pieces the finish tests share. The watch is joined to its mission and car by
// references alone, so a test can leave the car out or remove it later.
class Finishes : public PropsTest {
protected:
    eng::Ref<Level18Controller> BusLevel() {
        auto& bus = Make("Bus");
        auto mission = Make("Mission").AddComponent<Level18Controller>();
        mission->Player = bus.Self();
        // The win stores the reward under "Unlocked " plus this name, which is the key the test
        // looks up.
        mission->RewardName = "Minigun";
        return mission;
    }
    eng::Ref<AutoAtaque> Car() {
        auto& o = Make("EnemyCar");
        o.transform().SetPosition({0.f, 0.f, 15.f});
        return o.AddComponent<AutoAtaque>();
    }
    eng::Ref<CambioEscenaAutos> Watch(eng::Ref<Level18Controller> mission, eng::ObjectRef car) {
        auto watch = Make("Finish").AddComponent<CambioEscenaAutos>();
        watch->obj = car;
        watch->Level18Controller = mission;
        return watch;
    }
};

struct CarCase : testsupport::NamedCase {
    bool withCar;
    // The car pointer is null when withCar is false, so such a case must not use it.
    std::function<void(eng::World&, AutoAtaque*, Level18Controller&)> act;   // after the first frames
    bool won;
};
class CarWatch : public Finishes, public testing::WithParamInterface<CarCase> {};

TEST_P(CarWatch, WinsOnlyOnceTheCarIsWreckedAndTheBusStillThere) {
    const CarCase& c = GetParam();
    auto mission = BusLevel();
    eng::Ref<AutoAtaque> car = c.withCar ? Car() : eng::Ref<AutoAtaque>{};
    Watch(mission, car ? car->Object() : eng::ObjectRef{});
    // The watch has to see the car before it goes. That is what separates a car removed later,
    // which wins, from one that was missing from the start, which does not.
    Step(2);
    c.act(world, car.Get(), *mission);
    Step(3);
    EXPECT_EQ(mission->hasWon, c.won);
    // The preferences are shared, so the losing cases also need the key to be absent when they
    // begin.
    EXPECT_EQ(eng::Preferences::Shared().HasKey("Unlocked Minigun"), c.won);
}

INSTANTIATE_TEST_SUITE_P(Props, CarWatch, testing::Values(
    CarCase{"CarStillDriving", true, [](eng::World&, AutoAtaque*, Level18Controller&) {}, false},
    CarCase{"CarOutOfHealth", true, [](eng::World&, AutoAtaque* car, Level18Controller&) { car->TakeDamageByHit(1000); }, true},
    CarCase{"CarRemoved", true, [](eng::World& w, AutoAtaque* car, Level18Controller&) { w.Destroy(car->Object()); }, true},
    CarCase{"NoCarFromTheStartIsNoWreck", false, [](eng::World&, AutoAtaque*, Level18Controller&) {}, false},
    CarCase{"CarWreckedAfterTheBus", true, [](eng::World& w, AutoAtaque* car, Level18Controller& m) {
        // The bus goes first, and a frame passes before the car is wrecked, so the mission has
        // already lost its player when the watch sees the wreck.
        w.Destroy(m.Player);
        w.Step(1.f / 60.f);
        car->TakeDamageByHit(1000);
    }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The visitor is the same in both cases except for its layer, so the layer alone decides all three
// results.
struct DoorCase : testsupport::NamedCase {
    const char* layer;
    bool won;
};
class BackroomExit : public Finishes, public testing::WithParamInterface<DoorCase> {};

TEST_P(BackroomExit, OpensForThePlayersLayerOnce) {
    const DoorCase& c = GetParam();
    auto mission = Make("Labyrinth").AddComponent<BackroomController>();
    auto door = Prop<BackroomDoor>({0.f, 0.f, 5.f}, "Exit");
    door->BackroomController = mission;
    auto& burst = Make("Fireworks", &door->transform());
    // While the object is inactive, the particle system can be given its fields before it wakes.
    // Otherwise it could start playing by itself, and IsPlaying would say nothing about the door.
    burst.SetActive(false);   // fields first, as the scene gives them
    auto fireworks = burst.AddComponent<eng::ParticleSystem>();
    fireworks->playOnAwake = false;
    fireworks->loop = false;
    burst.SetActive(true);
    door->FireworkFX = fireworks;

    auto& visitor = Make("Visitor");
    visitor.SetLayer(eng::Layers::NameToLayer(c.layer));
    visitor.transform().SetPosition({0.f, 1.f, -5.f});
    // A kinematic body is not pulled down by gravity, so the visitor stays where the test puts it.
    visitor.AddComponent<eng::Rigidbody>()->isKinematic = true;
    visitor.AddComponent<eng::SphereCollider>()->radius = 0.4f;
    // The visitor first spends two frames 10 units away from the door, then is placed on it, so
    // the door sees it enter.
    Step(2);
    visitor.transform().SetPosition({0.f, 1.f, 5.f});
    Step(2);
    EXPECT_EQ(mission->hasEndGame, c.won);
    EXPECT_EQ(door->hadWon, c.won);
    EXPECT_EQ(fireworks->IsPlaying(), c.won);
}

INSTANTIATE_TEST_SUITE_P(Props, BackroomExit, testing::Values(
    DoorCase{"PlayerLayer", "Player", true},
    DoorCase{"EnemyLayer", "Enemy", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace propstest
