// Enemy projectiles on the player's clock, the mortar shell's flight and marker, and vehicle contact.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/PauseMenu.h"
#include "game/enemies/ArcProjectile.h"
#include "game/enemies/BalaController.h"
#include "game/enemies/RocketSkript.h"
#include "game/enemies/misilEnemigoAuto.h"
#include "game/player/BusMovement.h"
#include "game/enemies/ExplosionAuto.h"
#include "game/enemies/ExplosionTrain.h"
#include "game/enemies/PanchoCarroController.h"
#include "game/enemies/MatarChoque.h"
#include "game/enemies/PausableProjectile.h"
#include "game/enemies/PausableVehicle.h"
#include "game/player/PlayerController.h"
#include "support/GameFixture.h"
#include "support/NamedCase.h"

namespace {

// Hand-built objects are stepped through a physics world and then checked for position, health and
// survival. Hazards supplies the floor, the player and a flying shot, while Mortar and Vehicle
// derive from it and add a shell and a car. The tests stop the clock by raising the player's
// OnClockSkillStart and OnClockSkillEnd directly, and a shot or shell reacts only if Init bound it
// to the player beforehand. Contact tests teleport a kinematic body onto its target and step the
// world so that the overlap is noticed.
constexpr int kGround = 6;

// Builds a prefab in memory, so no asset file is needed. Callers give the prefab and its JSON
// object the same name and later look for the spawned instance with world.Find.
eng::Prefab MakePrefab(const std::string& name, eng::Json object) {
    auto p = std::make_shared<eng::PrefabData>();
    p->name = name;
    p->object = std::move(object);
    return p;
}

class Hazards : public testsupport::GameTest {
protected:
    Hazards() {
        eng::Layers::SetName(kGround, "Ground");
        auto& floor = Make("Floor");
        floor.SetLayer(kGround);
        floor.transform().SetPosition({0.f, -0.5f, 0.f});   // top at y = 0 over x, z in [-20, 20]
        floor.AddComponent<eng::BoxCollider>()->size = {40.f, 1.f, 40.f};
    }

    // The position is that of the feet: the controller's centre sits 1 above it, so bodies sent to
    // y = 1 meet the player at mid-height. The "Player" tag matters because the contact rules for
    // bullets, rockets and missiles depend on it.
    eng::Ref<PlayerController> SpawnPlayer(eng::vec3 feet) {
        auto& o = Make("Player");
        o.SetTag("Player");
        o.transform().SetPosition(feet);
        o.AddComponent<eng::CharacterController>()->center = {0.f, 1.f, 0.f};
        auto p = o.AddComponent<PlayerController>();
        // Set by hand so that the player counts as standing before the first step has run.
        p->isGrounded = true;
        return p;
    }

    // A gravity-free trigger ball flying along +x at 5 m/s.
    eng::Ref<PausableProjectile> Shot(eng::vec3 at) {
        auto& o = Make("Shot");
        o.transform().SetPosition(at);
        auto body = o.AddComponent<eng::Rigidbody>();
        body->useGravity = false;
        auto ball = o.AddComponent<eng::SphereCollider>();
        ball->radius = 0.1f;
        ball->isTrigger = true;
        body->SetVelocity({5.f, 0.f, 0.f});
        // The spin gives the freeze test a second quantity to find restored, apart from the
        // straight flight.
        body->SetAngularVelocity({0.f, 2.f, 0.f});
        // Added last, when the body already has its motion and the collider is in place. The shot
        // is not bound to a player here; a test that wants it to follow the clock calls Init.
        return o.AddComponent<PausableProjectile>();
    }
};

// Two shots separate the cases: early is bound before the clock stops and must freeze, late is
// bound during the stop and must not. Both share one player, so a single event reaches both once
// they are bound.
TEST_F(Hazards, ProjectileFreezesWithTheClockAndFliesOnWithItsSavedMotion) {
    auto player = SpawnPlayer({0.f, 0.f, -10.f});
    auto early = Shot({0.f, 3.f, 0.f});
    // Bound the way the shooters do it: by registered name, with the player's object.
    ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*early, "Init", eng::MethodArg(player->Object())));
    Step(10);
    const float flownBefore = early->transform().Position().x;
    // Ten frames of 1/60 s at 5 m/s cover about 0.83 m, so this only proves that the shot is
    // moving before it gets frozen.
    EXPECT_GT(flownBefore, 0.5f);

    player->OnClockSkillStart();
    auto late = Shot({0.f, 6.f, 0.f});   // fired during the stop
    late->Init(player->Object());
    early->TimeStopStart();   // a second start must not overwrite the saved motion with zeros
    const eng::vec3 frozenAt = early->transform().Position();
    Step(30);
    EXPECT_TRUE(early->isTimeStopped);
    EXPECT_TRUE(early->rb->isKinematic);
    EXPECT_NEAR(glm::distance(early->transform().Position(), frozenAt), 0.f, 1e-4f);
    EXPECT_FALSE(late->isTimeStopped);
    // Thirty frames are half a second, and 5 m/s over that time gives the 2.5 m.
    EXPECT_NEAR(late->transform().Position().x, 2.5f, 0.2f) << "the late shot keeps flying through the stop";

    player->OnClockSkillEnd();
    EXPECT_FALSE(early->rb->isKinematic);
    EXPECT_NEAR(glm::distance(early->rb->Velocity(), eng::vec3(5.f, 0.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(early->rb->AngularVelocity(), eng::vec3(0.f, 2.f, 0.f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(late->rb->Velocity(), eng::vec3(5.f, 0.f, 0.f)), 0.f, 1e-4f)
        << "the end finds the late shot unfrozen and leaves it alone";
    Step(12);
    // Twelve frames at the restored 5 m/s add 1 m to the place where the shot was held.
    EXPECT_NEAR(early->transform().Position().x, frozenAt.x + 1.f, 0.15f);

    // A destroyed shot has let go of the clock.
    world.Destroy(early->Object());
    // The step lets the destruction finish before the clock is raised again. The event then has to
    // pass over the dead shot and still reach the late one, which was bound after the previous
    // start and therefore freezes for the first time.
    Step();
    player->OnClockSkillStart();
    EXPECT_TRUE(late->isTimeStopped);
}

// Two kinds of bad argument are tried: an object that has no PlayerController, and an empty
// reference. Neither may leave a binding behind, so the later clock start finds nothing to freeze.
TEST_F(Hazards, InitWithoutAPlayerIsRefusedAndTheShotIgnoresTheClock) {
    auto player = SpawnPlayer({0.f, 0.f, -10.f});
    auto shot = Shot({0.f, 3.f, 0.f});
    auto& stranger = Make("Stranger");
    eng::LogCapture log;
    shot->Init(stranger.Self());
    shot->Init(eng::ObjectRef{});
    EXPECT_FALSE(shot->playerController);
    player->OnClockSkillStart();
    EXPECT_FALSE(shot->isTimeStopped);
}

class Mortar : public Hazards {
protected:
    // The shell comes without Init, so it ignores the clock until a test binds it. Both prefabs
    // are bare named objects, which is enough to see whether the marker or the blast exists.
    eng::Ref<ArcProjectile> Shell(eng::vec3 at) {
        auto& o = Make("Shell");
        o.transform().SetPosition(at);
        auto shell = o.AddComponent<ArcProjectile>();
        shell->DangerRangePrefab = MakePrefab("Marker", eng::Json::parse(R"({"name": "Marker"})"));
        shell->explosionEffect = MakePrefab("Blast", eng::Json::parse(R"({"name": "Blast"})"));
        return shell;
    }
};

TEST_F(Mortar, FliesOnItsArcToTheGroundedTargetAndClearsItsMarker) {
    auto shell = Shell({0.f, 4.f, 0.f});
    // The requested height of 5 differs from the floor's 0, so the check on Target() can tell a
    // grounded target from one that was merely copied.
    shell->Launch({6.f, 5.f, 0.f});   // over the floor: the target drops to y = 0
    EXPECT_NEAR(glm::distance(shell->Target(), eng::vec3(6.f, 0.f, 0.f)), 0.f, 1e-4f);
    ASSERT_TRUE(shell->dangerRange);
    EXPECT_NEAR(glm::distance(shell->dangerRange->transform().Position(), shell->Target()), 0.f, 1e-6f);

    // The whole flight lasts 1.2 s, so this stops at its midpoint, where the straight line is at y
    // = 2 and the arc adds its full 3.
    StepSeconds(0.6f);
    // Halfway along the line from (0, 4) to (6, 0), raised by the full arc height.
    const eng::vec3 mid = shell->transform().Position();
    EXPECT_NEAR(mid.x, 3.f, 0.1f);
    EXPECT_NEAR(mid.y, 2.f + 3.f, 0.05f);
    EXPECT_FALSE(world.Find("Blast"));

    // Stopping two frames short and then stepping three puts the landing between the two checks,
    // one frame past 1.2 s, so rounding in the summed frame times cannot decide the result.
    StepSeconds(0.6f - 2 * kFrame);
    EXPECT_TRUE(shell) << "still in the air just before 1.2 s";
    Step(3);
    EXPECT_FALSE(shell);
    EXPECT_FALSE(world.Find("Marker"));
    auto blast = world.Find("Blast");
    ASSERT_TRUE(blast);
    EXPECT_NEAR(glm::distance(blast->transform().Position(), eng::vec3(6.f, 0.f, 0.f)), 0.f, 1e-3f);
}

// Time spent frozen must not count as flight: 0.6 s in the air, 2 s held and another 0.6 s in the
// air make 3.2 s in total.
TEST_F(Mortar, FrozenTwoSecondsItLandsAtThreePointTwo) {
    auto player = SpawnPlayer({10.f, 0.f, 10.f});
    auto shell = Shell({0.f, 4.f, 0.f});
    ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*shell, "Init", eng::MethodArg(player->Object())));
    shell->Launch({6.f, 0.f, 0.f});
    StepSeconds(0.6f);
    player->OnClockSkillStart();
    const eng::vec3 held = shell->transform().Position();
    StepSeconds(2.f);
    // Exact equality is intended, as a held shell must not creep at all during the two seconds.
    EXPECT_EQ(shell->transform().Position(), held);
    player->OnClockSkillEnd();
    // The second half of the flight ends the same way as in the unfrozen test: still there two
    // frames early, gone one frame late.
    StepSeconds(0.6f - 2 * kFrame);
    EXPECT_TRUE(shell);
    Step(3);
    EXPECT_FALSE(shell);
}

TEST_F(Mortar, KeepsTheTargetHeightWithoutGroundAndDropsTheMarkerWhenDestroyed) {
    auto player = SpawnPlayer({10.f, 0.f, 10.f});
    auto unbound = Shell({0.f, 4.f, 0.f});
    // The floor ends at x = 20, so there is no ground under x = 50 to drop to and the requested
    // height of 2 stays.
    unbound->Launch({50.f, 2.f, 0.f});   // beyond the floor
    EXPECT_EQ(unbound->Target(), eng::vec3(50.f, 2.f, 0.f));
    player->OnClockSkillStart();   // a shell without Init ignores the clock
    EXPECT_FALSE(unbound->isTimeStop);
    Step(5);
    // Destroyed after five frames, far from landing. The marker has to go with the shell, yet no
    // blast may appear, because only an arrival sets that off.
    world.Destroy(unbound->Object());
    Step();
    EXPECT_FALSE(world.Find("Marker"));
    EXPECT_FALSE(world.Find("Blast"));
}

class Vehicle : public Hazards {
protected:
    // A kinematic car box beside the player, with its hit box and time-stop pause.
    eng::Ref<MatarChoque> Car(eng::Ref<PlayerController> player, eng::vec3 at) {
        auto& o = Make("Car");
        o.transform().SetPosition(at);
        // Kinematic, so the car stays wherever a test puts it and is not pushed by gravity or
        // contacts.
        o.AddComponent<eng::Rigidbody>()->isKinematic = true;
        auto box = o.AddComponent<eng::BoxCollider>();
        box->size = {2.f, 2.f, 2.f};
        box->isTrigger = true;
        auto hit = o.AddComponent<MatarChoque>();
        // The player is assigned after the component has been added, so tests step once before
        // they raise the clock events.
        o.AddComponent<PausableVehicle>()->playerController = player;
        return hit;
    }
    // Teleports the car instead of driving it. The two frames spent at the far position end any
    // contact left from before, so the arrival counts as a new one.
    void DriveOver(eng::GameObject& car, eng::vec3 away, eng::vec3 onto) {
        car.transform().SetPosition(away);
        Step(2);
        car.transform().SetPosition(onto);
        Step(2);
    }
};

// The same drive over the player runs twice, first with the clock stopped and then with it
// running, so the clock is the only difference between full health and death.
TEST_F(Vehicle, KillsOnContactExceptWhileTheClockStandsStill) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto car = Car(player, {8.f, 1.f, 0.f});
    const eng::vec3 away{8.f, 1.f, 0.f}, onto{0.f, 1.f, 0.f};
    Step();
    EXPECT_TRUE(car->collider->isTrigger);

    player->OnClockSkillStart();
    EXPECT_TRUE(car->StopDamage);
    // StopDamage changes within the event itself, while the collider's trigger flag is checked
    // only after a frame has passed.
    Step();
    EXPECT_FALSE(car->collider->isTrigger) << "a paused car is a solid obstacle";
    DriveOver(car->gameObject(), away, onto);
    EXPECT_FLOAT_EQ(player->Health, 100.f);

    player->OnClockSkillEnd();
    EXPECT_FALSE(car->StopDamage);
    Step();
    EXPECT_TRUE(car->collider->isTrigger);
    DriveOver(car->gameObject(), away, onto);
    EXPECT_FLOAT_EQ(player->Health, 0.f);
}

TEST_F(Vehicle, AWreckIsSolidAndHarmless) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto car = Car(player, {8.f, 1.f, 0.f});
    // Set directly, without an explosion component, to test how the car behaves as a wreck apart
    // from what wrecks it.
    car->Exploded = true;
    Step();
    EXPECT_FALSE(car->collider->isTrigger);
    DriveOver(car->gameObject(), {8.f, 1.f, 0.f}, {0.f, 1.f, 0.f});
    EXPECT_FLOAT_EQ(player->Health, 100.f);
    player->OnClockSkillStart();
    player->OnClockSkillEnd();   // the clock's end does not revive a wreck
    Step();
    EXPECT_FALSE(car->collider->isTrigger);
}

// The name shown for each case comes from the NamedCase base and is passed on by the generator in
// INSTANTIATE_TEST_SUITE_P.
struct BlastCase : testsupport::NamedCase {
    bool byTrain;   // else the bomb remote's DestruirAuto
};
class CarBlast : public Vehicle, public testing::WithParamInterface<BlastCase> {};

// Both ways of blowing up a car must end in the same state, so only the trigger differs and the
// checks after it are shared.
TEST_P(CarBlast, StopsBurnsAndNoLongerKills) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto hit = Car(player, {8.f, 1.f, 0.f});
    auto& car = hit->gameObject();
    auto path = car.AddComponent<eng::Animator>();
    auto& model = Make("Model", &car.transform());
    auto paint = std::make_shared<eng::Material>();
    model.AddComponent<eng::MeshRenderer>()->SetMaterials({paint});
    auto& fire = Make("Burning", &car.transform());
    // Inactive at the start, so finding it active later shows that the explosion switched it on.
    fire.SetActive(false);
    auto blast = car.AddComponent<ExplosionAuto>();
    blast->ExplosionEfecto = MakePrefab("Blast", eng::Json::parse(R"({"name": "Blast"})"));
    blast->ExplosionMat = std::make_shared<eng::Material>();
    blast->BurningFX = fire.Self();
    Step();

    if (GetParam().byTrain) {
        auto& train = Make("Train");
        train.SetTag("Train");
        // The train's box spans x = 13 to 15 and the car's 7 to 9, so they begin apart. Moving the
        // train to x = 9 makes it span 8 to 10 and overlap the car by 1 m.
        train.transform().SetPosition({14.f, 1.f, 0.f});
        train.AddComponent<eng::Rigidbody>()->isKinematic = true;
        train.AddComponent<eng::BoxCollider>()->size = {2.f, 2.f, 2.f};
        Step();
        train.transform().SetPosition({9.f, 1.f, 0.f});
        Step(2);
    } else {
        // Called through the registry by name, which also checks that the method is registered.
        ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*blast, "DestruirAuto"));
    }
    EXPECT_TRUE(hit->Exploded);
    EXPECT_FALSE(path->Enabled());
    // Compares pointers: the renderer must hold the very material given to the explosion, not the
    // paint it started with.
    EXPECT_EQ(model.GetComponent<eng::MeshRenderer>()->GetMaterial(), blast->ExplosionMat);
    EXPECT_TRUE(fire.ActiveSelf());
    EXPECT_TRUE(world.Find("Blast"));
    // One more frame is needed before the collider shows the wreck's solid state.
    Step();
    EXPECT_FALSE(hit->collider->isTrigger);
    DriveOver(car, {8.f, 1.f, 0.f}, {0.f, 1.f, 0.f});
    EXPECT_FLOAT_EQ(player->Health, 100.f);
}

// Covers two other ways to be wrecked: a train that repaints a list of renderers, and a cart that
// is replaced by a separate wreck object.
TEST_F(Vehicle, TrainBurnsEveryWagonAndCartLeavesOneWreck) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto hit = Car(player, {8.f, 1.f, 0.f});
    auto train = hit->gameObject().AddComponent<ExplosionTrain>();
    auto& wagon = Make("Wagon", &hit->transform());
    auto wagonPaint = wagon.AddComponent<eng::MeshRenderer>();
    wagonPaint->SetMaterials({std::make_shared<eng::Material>()});
    train->Renderers = {wagonPaint, eng::Ref<eng::Renderer>()};   // a missing entry is skipped
    train->ExplosionMat = std::make_shared<eng::Material>();
    Step();
    train->DestruirAuto();
    train->DestruirAuto();   // a wreck can be blown up again
    EXPECT_TRUE(hit->Exploded);
    EXPECT_EQ(wagonPaint->GetMaterial(), train->ExplosionMat);

    auto& cart = Make("Cart");
    cart.transform().SetPosition({3.f, 0.f, 4.f});
    auto pancho = cart.AddComponent<PanchoCarroController>();
    // The collider in the prefab gives the test something to count, since world.Find alone could
    // not tell one wreck from two.
    pancho->carrito = MakePrefab("Wreck", eng::Json::parse(R"({"name": "Wreck", "components": [{"type": "SphereCollider"}]})"));
    pancho->DestruirCarro();
    // The second call comes in the same frame, before a step has removed the cart, and must not
    // spawn a second wreck.
    pancho->DestruirCarro();
    Step();
    EXPECT_FALSE(world.Find("Cart"));
    int wrecks = 0;
    for (auto& c : world.FindObjectsOfType<eng::SphereCollider>())
        if (c->gameObject().Name() == "Wreck") {
            ++wrecks;
            // The wreck has to stand exactly where the cart stood.
            EXPECT_EQ(c->transform().Position(), eng::vec3(3.f, 0.f, 4.f));
        }
    EXPECT_EQ(wrecks, 1);
}

// One row of the contact table: what is fired, what it touches, and what should be left of both
// afterwards.
struct ContactCase : testsupport::NamedCase {
    bool rocket;          // else the bullet
    const char* tag;      // of what it touches
    float health;         // the player's afterwards
    bool goneAtOnce, goneAfterFourSeconds;
};
class ShotContact : public Hazards, public testing::WithParamInterface<ContactCase> {};

TEST_P(ShotContact, FollowsItsContactRules) {
    const ContactCase& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    // For the "Player" tag the spawned player is itself the target, so no extra object is made.
    if (std::string(c.tag) != "Player") {
        auto& thing = Make("Thing");
        thing.SetTag(c.tag);
        thing.transform().SetPosition({6.f, 1.f, 0.f});
        thing.AddComponent<eng::BoxCollider>()->size = {1.f, 2.f, 1.f};
    }
    auto& shot = Make("Shot");
    // A reference that turns false once the object is destroyed. The plain reference shot must not
    // be used after that point.
    const eng::ObjectRef self = shot.Self();
    shot.transform().SetPosition({3.f, 1.f, 0.f});
    shot.AddComponent<eng::Rigidbody>()->isKinematic = true;
    auto ball = shot.AddComponent<eng::SphereCollider>();
    ball->radius = 0.2f;
    ball->isTrigger = true;
    if (c.rocket) shot.AddComponent<RocketSkript>()->explosionEffect = MakePrefab("Blast", eng::Json::parse(R"({"name": "Blast"})"));
    else shot.AddComponent<BalaController>()->blood = MakePrefab("Blood", eng::Json::parse(R"({"name": "Blood"})"));
    Step();
    // The shot waits at x = 3, clear of the player at 0 and of the thing at 6, and then jumps into
    // one of them.
    shot.transform().SetPosition(std::string(c.tag) == "Player" ? eng::vec3(0.f, 1.f, 0.f) : eng::vec3(6.f, 1.f, 0.f));
    Step(2);
    EXPECT_EQ(!self, c.goneAtOnce);
    EXPECT_FLOAT_EQ(player->Health, c.health);
    // The effect belongs to hits on the player alone. A "Shootable" object also uses up the shot,
    // but without blood or blast.
    EXPECT_EQ(bool(world.Find(c.rocket ? "Blast" : "Blood")), std::string(c.tag) == "Player");
    // Slightly more than four seconds, so a shot with that lifetime has certainly expired. Of the
    // two, only the bullet on a wall disappears this way; the rocket stays.
    StepSeconds(4.1f);
    EXPECT_EQ(!self, c.goneAtOnce || c.goneAfterFourSeconds);
}

// Each missile first passes through a crate and only then reaches its target, so one flight checks
// both what it ignores and what it hits.
TEST_F(Hazards, MissileActsOnlyOnThePlayerTagAndTakesTheWholePartFromTheBus) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto& busObject = Make("Bus");
    busObject.SetTag("Player");   // the bus levels tag the bus as the player
    busObject.transform().SetPosition({6.f, 1.f, 0.f});
    busObject.AddComponent<eng::BoxCollider>()->size = {2.f, 2.f, 2.f};
    auto bus = busObject.AddComponent<BusMovement>();
    const float busBefore = bus->health;
    auto fire = [&](eng::vec3 from, eng::vec3 onto) {
        auto& o = Make("Missile");
        o.transform().SetPosition(from);
        o.AddComponent<eng::Rigidbody>()->isKinematic = true;
        auto ball = o.AddComponent<eng::SphereCollider>();
        ball->radius = 0.2f;
        ball->isTrigger = true;
        // A fractional damage value is needed to show the difference between the targets: the
        // player loses all 6.5, the bus only 6.
        o.AddComponent<misilEnemigoAuto>()->Damage = 6.5f;
        const eng::ObjectRef self = o.Self();
        Step();
        o.transform().SetPosition(from + eng::vec3(0.f, 0.f, 3.f));   // through a crate on the way
        Step(2);
        // An ASSERT inside a lambda leaves only the lambda, so the health checks after the call
        // still run.
        ASSERT_TRUE(self) << "anything but the player is flown through";
        o.transform().SetPosition(onto);
        Step(2);
        EXPECT_FALSE(self) << "spent on the player";
    };
    // Both crates stand at z = 8, which is where fire() moves a missile that starts at z = 5, one
    // crate on each missile's path.
    for (float x : {0.f, 6.f}) {
        auto& crate = Make("Crate");
        if (x > 0.f) crate.SetTag("Enemy");   // and the other stays level geometry, "Untagged"
        crate.transform().SetPosition({x, 1.f, 8.f});
        crate.AddComponent<eng::BoxCollider>()->size = {1.f, 1.f, 1.f};
    }
    fire({6.f, 1.f, 5.f}, {6.f, 1.f, 0.f});
    EXPECT_FLOAT_EQ(bus->health, busBefore - 6.f);
    fire({0.f, 1.f, 5.f}, {0.f, 1.f, 0.f});
    EXPECT_FLOAT_EQ(player->Health, 100.f - 6.5f);
}

// The columns are name, rocket, tag, the player's health afterwards, gone at once, and gone after
// four seconds. A hit on the player costs 5 for both kinds of shot.
INSTANTIATE_TEST_SUITE_P(Shots, ShotContact,
                         testing::Values(ContactCase{"BulletOnPlayer", false, "Player", 95.f, true, true},
                                         ContactCase{"BulletOnShootable", false, "Shootable", 100.f, true, true},
                                         ContactCase{"BulletOnWall", false, "Untagged", 100.f, false, true},
                                         ContactCase{"RocketOnPlayer", true, "Player", 95.f, true, true},
                                         ContactCase{"RocketOnShootable", true, "Shootable", 100.f, true, true},
                                         ContactCase{"RocketOnWall", true, "Untagged", 100.f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the blast test once for the remote's method call and once for contact with a train.
INSTANTIATE_TEST_SUITE_P(Ways, CarBlast,
                         testing::Values(BlastCase{"BombRemote", false}, BlastCase{"Train", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
