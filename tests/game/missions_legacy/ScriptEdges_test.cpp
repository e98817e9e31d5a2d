// The older scripts' cases beyond their one row: the bouncer's two items, the two-way portal, the truck
// wreck's flag across scene loads, the key door's first player, the sweep's separate tests, the
// occupancy list, and loads that find no scene.
#include "LegacyFlowFixture.h"
#include "engine/core/Prefab.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/legacy/PoliMedikitSombrero.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/missions/legacy/BouncerController.h"
#include "game/missions/legacy/CamionExplota.h"
#include "game/missions/legacy/CarroPanchoQuemado.h"
#include "game/missions/legacy/ContadorSurvival.h"
#include "game/missions/legacy/DestroySombreroBytren.h"
#include "game/missions/legacy/Levels.h"
#include "game/missions/legacy/TpLevel2.h"
#include "game/missions/legacy/puerta2Controller.h"
#include "game/missions/legacy/teleporterbossmotocierra2.h"

namespace legacyflowtest {
namespace {

// Puts the older mission scripts through situations that take several steps or several objects to
// show. The tests build their scene on the shared fixture, move bodies, click or simply wait while
// the world advances in frames of 0.02 s, and then read back what was spawned, destroyed, moved or
// logged. The prefabs made here share one tag, so a single search lists what the scripts created,
// and an empty list shows that nothing burst or blew up too early. Items and keys are handed to a
// player only after his first frame.
eng::Prefab Named(const std::string& name) {
    auto data = std::make_shared<eng::PrefabData>();
    data->name = data->file = name;
    data->object = {{"name", name}, {"tag", "Finish"}};
    return data;
}

// The names of the spawned pieces (tagged "Finish"), in the order they were created.
std::vector<std::string> Spawned(const eng::World& world) {
    std::vector<std::string> names;
    for (const auto& o : world.FindAllWithTag("Finish")) names.push_back(o->Name());
    return names;
}

// ------------------------------------------------------------------------------------------- bouncer

class Bouncer : public LegacyFlowTest {
public:
    // The trigger is a 2 m cube centred 1.5 m up, so it spans 0.5 to 2.5 m and a player standing
    // on the floor reaches into it. He starts 10 m away, so nothing is set off before a visit.
    // Each prefab is named after its field, which lets a test read the spawn order straight from
    // the names.
    Bouncer() {
        auto& door = Trigger("Bouncer", {0.f, 1.5f, 0.f});
        auto animator = door.AddComponent<eng::Animator>();
        animator->controller = States({"Idle", "BouncerEmpuja", "BouncerComer"});
        bouncer = door.AddComponent<BouncerController>();
        player = NewerPlayer({0.f, 0.f, 10.f});
        bouncer->PlayerController = player;
        auto* b = bouncer.Get();
        for (auto [field, name] : std::initializer_list<std::pair<eng::Prefab BouncerController::*, const char*>>{
                 {&BouncerController::torso1, "torso1"}, {&BouncerController::torso2, "torso2"},
                 {&BouncerController::pierna1, "pierna1"}, {&BouncerController::pierna2, "pierna2"},
                 {&BouncerController::brazo1, "brazo1"}, {&BouncerController::brazo2, "brazo2"},
                 {&BouncerController::hueso1, "hueso1"}, {&BouncerController::hueso2, "hueso2"},
                 {&BouncerController::ojo1, "ojo1"}, {&BouncerController::ojo2, "ojo2"},
                 {&BouncerController::sangre, "sangre"}, {&BouncerController::explosion, "explosion"},
                 {&BouncerController::cargadorEscena, "cargadorEscena"}})
            b->*field = Named(name);
        // The tests hand out garlic and mayonnaise after this frame, or they would be lost again.
        Step();   // first frames: he finds his animator, the player empties his pockets
    }
    // The player rolls up to the door and back.
    void Visit() {
        // Each move runs two frames, so a whole visit takes 0.08 s; the timings in the tests below
        // count on that.
        MoveTo(player->gameObject(), {0.f, 0.f, 0.f});
        MoveTo(player->gameObject(), {0.f, 0.f, 10.f});
    }
    [[nodiscard]] std::string State() const { return bouncer->gameObject().GetComponent<eng::Animator>()->CurrentStateName(); }

    eng::Ref<BouncerController> bouncer;
    eng::Ref<PlayerController> player;
};

// Round 0 has nothing, round 1 only garlic, round 2 only mayonnaise; the three must end alike.
TEST_F(Bouncer, PushesBackWithOneItemExactlyAsWithNone) {
    for (int items = 0; items < 3; ++items) {
        SCOPED_TRACE(items);
        player->HavingGalic = items == 1;
        player->HavingMayone = items == 2;
        // Back to a neutral state, so the push seen below comes from this round's visit and not
        // from the one before.
        bouncer->gameObject().GetComponent<eng::Animator>()->Play("Idle");
        Visit();
        EXPECT_EQ(State(), "BouncerEmpuja");
        // Longer than the 5 s between eating and bursting, so a wait started by mistake would have
        // run out by now.
        StepSeconds(6.f);
        EXPECT_TRUE(bouncer) << "he bursts only with both";
        EXPECT_TRUE(Spawned(world).empty());
    }
}

// Follows one burst from the first bite to the last piece, with a second visit in the middle.
// Counted from the first move, 0.08 + 2 + 0.08 + 2.8 = 4.96 s have passed at the early check, just
// short of the 5 s wait; another 0.2 s brings it to 5.16 s, past it.
TEST_F(Bouncer, EatsBothAndBurstsIntoPartsInOrderThenTheLoader) {
    player->HavingGalic = player->HavingMayone = true;
    Visit();
    EXPECT_EQ(State(), "BouncerComer");
    StepSeconds(2.f);
    Visit();   // a second helping starts a second wait, cut short when he is gone
    StepSeconds(2.8f);   // 4.9 s after he started eating
    EXPECT_TRUE(bouncer);
    EXPECT_TRUE(Spawned(world).empty());
    StepSeconds(0.2f);
    EXPECT_FALSE(bouncer);
    const std::vector<std::string> order{"sangre", "explosion", "torso1", "torso2", "pierna1", "pierna2", "brazo1",
                                         "brazo2", "hueso1", "hueso2", "ojo1", "ojo2", "cargadorEscena"};
    // The whole list is compared, so a missing piece, a doubled one or a changed order each fails.
    EXPECT_EQ(Spawned(world), order);
    // The second visit began about 2.1 s in, so its wait would end near 7.1 s. This step runs on
    // to about 8.2 s, where a surviving wait would have added a second set of pieces.
    StepSeconds(3.f);
    EXPECT_EQ(Spawned(world), order) << "the second wait died with him";
}

// ------------------------------------------------------------------------------------------- portal

TEST_F(LegacyFlowTest, TwoWayPortalAlternatesWhicheverGateHeTakes) {
    // One portal, two gates a few metres from where each end puts him down.
    auto& portal = Make("Portal");
    // The portal object is left where it was created and carries both boxes, so one script hears
    // either gate. A gate's near face is 3 m from the landing point beside it and the hero's ball
    // has a radius of 0.5 m, so arriving there does not set off that gate.
    for (eng::vec3 gate : {teleporterbossmotocierra2::kBack + eng::vec3(0.f, 0.f, 4.f),
                           teleporterbossmotocierra2::kOut + eng::vec3(0.f, 0.f, 4.f)}) {
        auto box = portal.AddComponent<eng::BoxCollider>();
        box->center = gate;
        box->size = {2.f, 2.f, 2.f};
        box->isTrigger = true;
    }
    auto two = portal.AddComponent<teleporterbossmotocierra2>();
    auto& hero = Body("Hero", {0.f, 5.f, 0.f});
    Step();
    const eng::vec3 gateBack = teleporterbossmotocierra2::kBack + eng::vec3(0.f, 0.f, 4.f);
    const eng::vec3 gateOut = teleporterbossmotocierra2::kOut + eng::vec3(0.f, 0.f, 4.f);
    // out, back, then the back gate twice in a row: out and back again.
    const std::vector<std::pair<eng::vec3, eng::vec3>> uses{
        {gateBack, teleporterbossmotocierra2::kOut}, {gateOut, teleporterbossmotocierra2::kBack},
        {gateBack, teleporterbossmotocierra2::kOut}, {gateBack, teleporterbossmotocierra2::kBack}};
    // The destination hangs on the flag and not on the gate: uses 2 and 3 both enter by the back
    // gate, yet the first of them goes out and the other comes back. The flag reads true after
    // uses 0 and 2, and false after 1 and 3.
    for (size_t i = 0; i < uses.size(); ++i) {
        SCOPED_TRACE(i);
        MoveTo(hero, uses[i].first);
        EXPECT_LT(glm::distance(hero.transform().Position(), uses[i].second), 0.05f);
        EXPECT_EQ(two->tp, i % 2 == 0);
    }
}

// ------------------------------------------------------------------------------------------- truck wreck

TEST_F(LegacyFlowTest, CartBlastDoesNotReachTheTrucksOfTheNextScene) {
    // The flag is static, so it belongs to no scene and could outlive the cart that set it. The
    // cart blows up 1.4 s after its first frame, within the 1.5 s stepped here.
    auto& cart = Make("Cart");
    cart.AddComponent<CarroPanchoQuemado>();
    StepSeconds(1.5f);
    ASSERT_TRUE(CarroPanchoQuemado::explotado) << "the cart blew up, and no truck here clears it";
    ASSERT_TRUE(world.LoadScene(kStart + 1));
    // Read before any further frame, so it is the load itself that must have cleared the flag. The
    // truck script added below then gets five frames in which a leftover flag would show as a
    // wreck.
    EXPECT_FALSE(CarroPanchoQuemado::explotado);
    auto& truck = Box("Truck", {5.f, 1.f, 0.f}, {2.f, 2.f, 4.f});
    auto& wreckage = Make("Wreckage");
    auto wreck = wreckage.AddComponent<CamionExplota>();
    wreck->camionSinDestruir = truck.Self();
    wreck->camionDestruido = Named("Wreck");
    Step(5);
    EXPECT_TRUE(world.Find("Truck"));
    EXPECT_TRUE(Spawned(world).empty());
}

// The same flag within one scene: at 1.3 s the cart has not blown up yet, and at 1.5 s it has. The
// truck script must swap in both wrecks and clear the flag, since a flag left standing would let
// it spawn again in the following second.
TEST_F(LegacyFlowTest, CartInTheSameSceneWrecksTheTrucksOnce) {
    auto& truck = Box("Truck", {5.f, 1.f, 0.f}, {2.f, 2.f, 4.f});
    auto wreck = Make("Wreckage").AddComponent<CamionExplota>();
    wreck->camionSinDestruir = truck.Self();
    wreck->camionDestruido = Named("Wreck");
    wreck->camionDestruidoAlLado = Named("Wreck beside");
    Make("Cart").AddComponent<CarroPanchoQuemado>();
    StepSeconds(1.3f);
    EXPECT_TRUE(world.Find("Truck"));
    StepSeconds(0.2f);
    EXPECT_FALSE(world.Find("Truck"));
    EXPECT_EQ(Spawned(world), (std::vector<std::string>{"Wreck", "Wreck beside"}));
    EXPECT_FALSE(CarroPanchoQuemado::explotado);
    StepSeconds(1.f);
    EXPECT_EQ(Spawned(world).size(), 2u) << "one wreck per blast";
}

// ------------------------------------------------------------------------------------------- key door

class KeyDoor : public LegacyFlowTest {
public:
    // The mask 1 << 7 picks layer 7, which both players are put on. Both stand 2 m to the side of
    // the door, inside its 4 m sphere, so which one is found first decides; the one created first
    // is found first.
    KeyDoor() {
        auto& o = Make("Door");
        o.transform().SetPosition({0.f, 1.f, 0.f});
        door = o.AddComponent<puerta2Controller>();
        door->PlayerLayer = 1 << 7;
        door->SphereRange = 4.f;
        for (auto* field : {&door->bazookaEnemy, &door->bazookaEnemy2}) {
            auto& soldier = Make("Rocket soldier");
            // Switched off before the script is added: the soldiers serve here only as holders of
            // the two ranges that the door changes.
            soldier.SetActive(false);
            *field = soldier.AddComponent<UltimateBazookaEnemy>();
            soldiers.push_back(*field);
        }
        first = NewerPlayer({0.f, 0.f, 2.f}, 7);
        second = NewerPlayer({2.f, 0.f, 0.f}, 7);
        // The players' first frame empties their pockets, so a test gives out a key after this.
        Step();
    }
    eng::Ref<puerta2Controller> door;
    std::vector<eng::Ref<UltimateBazookaEnemy>> soldiers;
    eng::Ref<PlayerController> first, second;
};

// The second player's key is no use while the keyless first one is in range, and the soldiers keep
// their sight of 10 m. Once the first is 20 m away, the second is the one found: the door goes and
// both soldiers' ranges rise to 45 m.
TEST_F(KeyDoor, TheFirstPlayerFoundDecides) {
    second->HavingKey = true;
    Step(5);
    EXPECT_TRUE(door) << "the one without the key is found first";
    EXPECT_EQ(soldiers[0]->SightRange, 10.f);
    MoveTo(first->gameObject(), {0.f, 0.f, 20.f});
    EXPECT_FALSE(door);
    for (const auto& s : soldiers) {
        EXPECT_EQ(s->SightRange, 45.f);
        EXPECT_EQ(s->AttackRange, 45.f);
    }
}

// Only the keyless first player is left in range for ten frames. The door looks again every frame,
// so a key given to him later opens it in a single step.
TEST_F(KeyDoor, WithoutAKeyNothingHappens) {
    MoveTo(second->gameObject(), {0.f, 0.f, 20.f});
    Step(10);
    EXPECT_TRUE(door);
    EXPECT_EQ(soldiers[1]->AttackRange, 8.f);
    first->HavingKey = true;
    Step();
    EXPECT_FALSE(door);
}

// ------------------------------------------------------------------------------------------- sweep

TEST_F(LegacyFlowTest, SweepCallsEveryReceiverABodyCarries) {
    auto& train = Make("Train");
    train.transform().SetPosition({0.f, 1.5f, 0.f});
    train.AddComponent<DestroySombreroBytren>();
    // One body carries two receivers, each with its own blast. The first one's death must not keep
    // the second from being called in the same frame, and the list below also fixes their order:
    // policeman, medic, then the medkit.
    auto& both = Body("Two in one", {3.f, 1.5f, 0.f}, "Untagged");
    auto police = both.AddComponent<PoliScriptSombrero>();
    police->explosionEffect = Named("police blast");
    auto medic = both.AddComponent<PoliMedikitSombrero>();
    medic->explosionEffect = Named("medic blast");
    medic->Medikit = Named("medkit");
    // The ball's near side is 5.6 - 0.5 = 5.1 m from the train, just out of reach.
    auto& far = Body("Far", {5.6f, 1.5f, 0.f}, "Untagged");
    far.AddComponent<PoliScriptSombrero>();
    Step();
    EXPECT_EQ(Spawned(world), (std::vector<std::string>{"police blast", "medic blast", "medkit"}));
    EXPECT_FALSE(world.Find("Two in one"));
    EXPECT_TRUE(world.Find("Far"));
}

// ------------------------------------------------------------------------------------------- occupancy

TEST_F(LegacyFlowTest, OccupancyListsEachObjectOnceAndForgetsTheDestroyed) {
    auto& zone = Trigger("Zone", {0.f, 1.5f, 0.f});
    auto list = zone.AddComponent<ContadorSurvival>();
    auto& heavy = Body("Two colliders", {20.f, 1.5f, 0.f}, "Enemy");
    // A second collider on the same body, so the zone can be entered twice by one object, which
    // must still count as one enemy.
    heavy.AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto& hero = Body("Hero", {-20.f, 1.5f, 0.f});
    MoveTo(heavy, {0.5f, 1.5f, 0.f});
    MoveTo(hero, {-0.5f, 1.5f, 0.f});
    EXPECT_EQ(list->taggedObjects.size(), 2u);
    EXPECT_EQ(list->GetTaggedObjectCount("Enemy"), 1);
    EXPECT_EQ(list->GetTaggedObjectCount("Player"), 1);
    // A destroyed body does not walk out of the zone, so the count has to drop without it being
    // moved away; the hero below is the one who leaves on foot.
    world.Destroy(heavy.Self());
    Step(2);
    EXPECT_EQ(list->GetTaggedObjectCount("Enemy"), 0);
    MoveTo(hero, {-20.f, 1.5f, 0.f});
    EXPECT_EQ(list->GetTaggedObjectCount("Player"), 0);
}

// ------------------------------------------------------------------------------------------- no scene

TEST_F(LegacyFlowTest, LoadsOfAnIndexWithoutASceneLogOnceAndPlayGoesOn) {
    // Two kinds of bad index: 58 lies in the 60-entry build list but has no scene behind it, while
    // -3 lies outside the list.
    auto& portal = Trigger("Portal", {0.f, 1.5f, 0.f});
    portal.AddComponent<TpLevel2>()->LevelIndex = kNoScene;
    auto chapter = Make("Chapter button").AddComponent<Levels>();
    chapter->idScene = -3;
    auto& hero = Body("Hero", {10.f, 1.5f, 0.f});
    const std::string button = ButtonFor(chapter->gameObject(), "LoadLevels");
    // Three portal entries and three clicks ask for six loads, yet each index may leave only one
    // log line, and not as an error.
    for (int visit = 0; visit < 3; ++visit) {
        MoveTo(hero, {0.f, 1.5f, 0.f});
        MoveTo(hero, {10.f, 1.5f, 0.f});
        Click(button);
    }
    EXPECT_EQ(Scene(), kStart);
    EXPECT_EQ(log.Count("build index 58 holds no scene"), 1);
    EXPECT_EQ(log.Count("build index -3 holds no scene"), 1);
    EXPECT_FALSE(log.HasErrors());
    Step(10);
    EXPECT_TRUE(world.Find("Hero"));
}

} // namespace
} // namespace legacyflowtest
