// Destructible props and what counts them, the red button pressed by the player's body, the wave gate,
// the locked door and the decoration.
#include <functional>

#include "PropsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/missions/Level12Controller.h"
#include "game/missions/Level14Controller.h"
#include "game/missions/Level17Controller.h"
#include "game/missions/props/Billboard.h"
#include "game/missions/props/BounceObject.h"
#include "game/missions/props/BreakableWall.h"
#include "game/missions/props/DoorLogic.h"
#include "game/missions/props/KungLaoPillar.h"
#include "game/missions/props/PillarBridge.h"
#include "game/missions/props/RedButton.h"
#include "game/missions/props/Tree.h"
#include "game/missions/props/WaveController.h"
#include "game/missions/props/ZombieSFX.h"
#include "support/NamedCase.h"

namespace propstest {
namespace {

// The three missions that count props share one object here. Each prop is linked to its own
// mission.
class Props : public PropsTest {
protected:
    Props() {
        auto& o = Make("Mission");
        wallMission = o.AddComponent<Level14Controller>();
        wallMission->TargetNumber = 100;   // counting only, no end
        treeMission = o.AddComponent<Level17Controller>();
        pillarMission = o.AddComponent<Level12Controller>();
        pillarMission->TargetNumber = 100;
    }
    // Adds up all three counters, so a test need not know which mission its prop reports to, and a
    // prop heard by two missions would show as too high a sum.
    int Counted() const { return wallMission->killedNumber + treeMission->cutTreeNumber + pillarMission->brokenPillar; }

    // A solid box, not a trigger. The blast and the bricks have different names, so that a test
    // can look for each of them in the scene.
    eng::Ref<BreakableWall> Wall(eng::vec3 at, const std::string& name = "Wall") {
        auto wall = Prop<BreakableWall>(at, name, false);
        wall->Level14Controller = wallMission;
        wall->ExplodeFX = MakePrefab("WallBlast");
        wall->BrickPrefab = MakePrefab("Bricks");
        return wall;
    }
    eng::Ref<Level14Controller> wallMission;
    eng::Ref<Level17Controller> treeMission;
    eng::Ref<Level12Controller> pillarMission;
};

// One row acts on one prop and states what the missions should have counted. The ref that act
// returns turns empty once the prop is destroyed, which is how gone is checked.
struct CountCase : testsupport::NamedCase {
    std::function<eng::ObjectRef(Props&)> act;   // returns the prop, acted on once or more in one frame
    int counted;
    bool gone;
    std::vector<const char*> remains;             // objects left in the scene
};
// The helpers are public because the rows' lambdas get a Props& and cast it to this class to build
// their prop. The cast is valid as long as the rows are instantiated for this fixture.
class Counting : public Props, public testing::WithParamInterface<CountCase> {
public:
    eng::Ref<BreakableWall> AWall() { return Wall({0.f, 0.f, 5.f}); }
    eng::Ref<Tree> ATree() {
        auto tree = Prop<Tree>({0.f, 0.f, 5.f}, "Tree", false);
        tree->Level17Controller = treeMission;
        // The wheat needs a rigidbody to be tossed by the tree's forces, so this prefab carries
        // components, unlike the others, which are just named objects.
        tree->WheatPrefab = MakePrefab("Wheat", eng::Json::parse(R"({"name": "Wheat", "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "Rigidbody"}]})"));
        Step();   // its first frame finds its centre
        return tree;
    }
    eng::Ref<KungLaoPillar> APillar() {
        // The pillar is a trigger, while the wall and the tree are solid: it breaks by something
        // entering it and they break by a direct call.
        auto pillar = Prop<KungLaoPillar>({0.f, 0.f, 5.f}, "Pillar");
        pillar->level12Controller = pillarMission;
        pillar->PillarBridgePrefab = MakePrefab("Bridge");
        auto& point = Make("BridgePoint");
        point.transform().SetPosition({3.f, 0.f, 5.f});
        pillar->SpawnPoint = point.transform().Self<eng::Transform>();
        return pillar;
    }
    // A kinematic ball with the tag, flown into the pillar's trigger.
    void Throw(const char* tag) {
        auto& ball = Make("Thrown");
        ball.SetTag(tag);
        ball.transform().SetPosition({0.f, 1.f, -5.f});
        ball.AddComponent<eng::Rigidbody>()->isKinematic = true;
        ball.AddComponent<eng::SphereCollider>()->radius = 0.3f;
        // The ball spends one step outside the pillar. Throw then moves it in and returns without
        // stepping, so the caller has to step before the hit can take effect.
        Step();
        ball.transform().SetPosition({0.f, 1.f, 5.f});
    }
};

TEST_P(Counting, CountsWhatTheMissionShouldHear) {
    const auto& c = GetParam();
    eng::ObjectRef prop = c.act(*this);
    // Needed for two things: the thrown ball's contact, which has not happened when act returns,
    // and the removal of props destroyed in this frame.
    Step(3);
    EXPECT_EQ(Counted(), c.counted);
    EXPECT_EQ(!prop, c.gone);
    // Checks just that the listed objects are there. A row that leaves a name out does not claim
    // that it is absent.
    for (const char* name : c.remains) EXPECT_TRUE(world.Find(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Props, Counting, testing::Values(
    CountCase{"WallBlownUp", [](Props& p) {
        auto w = static_cast<Counting&>(p).AWall();
        w->ExplodeWall();
        return w->Object();
    }, 1, true, {"WallBlast", "Bricks"}},
    CountCase{"WallBlownUpTwiceInOneFrameCountsTwice", [](Props& p) {
        auto w = static_cast<Counting&>(p).AWall();
        w->ExplodeWall();
        // No step lies between the two calls, so the wall still exists for the second one, and the
        // mission hears both.
        w->ExplodeWall();
        return w->Object();
    }, 2, true, {"WallBlast"}},
    CountCase{"WallNoBombBreaks", [](Props& p) {
        auto w = static_cast<Counting&>(p).AWall();
        // With this flag ExplodeWall has no effect: nothing is counted and the wall stays. The red
        // button's test shows the other way to bring such a wall down.
        w->CantDestroyByBomb = true;
        w->ExplodeWall();
        return w->Object();
    }, 0, false, {}},
    CountCase{"TreeCut", [](Props& p) {
        auto t = static_cast<Counting&>(p).ATree();
        t->DestroyTree();
        return t->Object();
    }, 1, true, {"Wheat"}},
    CountCase{"TreeCutTwiceInOneFrameCountsTwice", [](Props& p) {
        auto t = static_cast<Counting&>(p).ATree();
        t->DestroyTree();
        // As with the wall, the tree is not gone until the frame moves on, so the second cut is
        // counted too.
        t->DestroyTree();
        return t->Object();
    }, 2, true, {"Wheat"}},
    CountCase{"PillarHitByTheHat", [](Props& p) {
        auto& c = static_cast<Counting&>(p);
        auto pillar = c.APillar();
        c.Throw("SOMBRERO");
        return pillar->Object();
    }, 1, true, {"Bridge"}},
    CountCase{"PillarTouchedByAnythingElse", [](Props& p) {
        auto& c = static_cast<Counting&>(p);
        auto pillar = c.APillar();
        // The same ball on the same path as in the row before, with another tag, so the tag alone
        // makes the difference.
        c.Throw("Player");
        return pillar->Object();
    }, 0, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Counting, TheWheatFliesUpAndGoesAfterFiveSeconds) {
    auto tree = ATree();
    // The collider's centre is 1 m above the object's position, which is on the floor at y = 0.
    EXPECT_NEAR(tree->center.y, 1.f, 1e-4f) << "the centre of its collider";
    tree->DestroyTree();
    Step();
    auto wheat = world.Find("Wheat");
    ASSERT_TRUE(wheat);
    // The wheat starts at the tree's centre, not at its foot. Half a metre is allowed for what it
    // has moved since.
    EXPECT_NEAR(glm::distance(wheat->transform().Position(), eng::vec3(0.f, 1.f, 5.f)), 0.f, 0.5f);
    EXPECT_GT(wheat->GetComponent<eng::Rigidbody>()->Velocity().y, 2.f) << "tossed up by both forces";
    // Together with the step above this is just under five seconds, so the wheat is still there.
    // The next 0.3 s takes it to about 5.1 s.
    StepSeconds(4.8f);
    EXPECT_TRUE(wheat);
    StepSeconds(0.3f);
    EXPECT_FALSE(wheat);
}

TEST_F(Counting, TheFallenPillarLandsWithAThud) {
    auto& bridge = Make("Bridge");
    // The clip lasts 2 s and no step is run, so the fall sound can go silent only through the call
    // below, not by reaching its end.
    auto fall = Sound(bridge, "Fall", 2.f);
    auto thud = Sound(bridge, "Thud");
    auto pillarBridge = bridge.AddComponent<PillarBridge>();
    pillarBridge->FallSFX = fall;
    pillarBridge->CollideSFX = thud;
    fall->Play();
    // The method is called by its name through the registry, so renaming or unregistering it fails
    // here, although the code would still compile.
    ASSERT_TRUE(eng::TypeRegistry::Global().Invoke(*pillarBridge, "PlayCollideSFX"));   // as the animation calls it
    EXPECT_FALSE(fall->IsPlaying());
    EXPECT_TRUE(thud->IsPlaying());
}

// The player drives forward into the button: his body's hit presses it.
TEST_F(Props, TheRedButtonBringsDownTheBuildingItsSniperAndWallsOnce) {
    // The last argument gives the player the free-look camera, which he needs to move under input.
    SpawnPlayer({0.f, 0.f, -15.f}, "Player", true);
    auto button = Prop<RedButton>({0.f, 0.f, -11.f}, "Button", false);
    button->gameObject().SetTag("Button");
    // The button hangs at rest without gravity. Once pressed, its constraints hold X, Z and the
    // rotation, as checked below, and leave Y free.
    button->gameObject().AddComponent<eng::Rigidbody>()->useGravity = false;
    button->PressSFX = Sound(button->gameObject(), "Press");
    button->ExplodeFX = MakePrefab("BuildingBlast");
    auto& pos = Make("BlastPos");
    pos.transform().SetPosition({8.f, 0.f, 8.f});
    button->ExplodePos = pos.transform().Self<eng::Transform>();
    // Held as refs, because both objects are destroyed during the test and the refs then turn
    // empty.
    auto building = Make("Building").Self();
    auto sniper = Make("Sniper").Self();
    button->Building = building;
    button->Sniper = sniper;
    auto wall = Wall({-8.f, 0.f, 8.f}, "Wall");
    auto unbreakable = Wall({-4.f, 0.f, 8.f}, "Unbreakable");
    unbreakable->CantDestroyByBomb = true;
    button->BreakableWalls = {wall, unbreakable};
    Step();

    world.GetModule<eng::Input>().SetAxisOverride("Vertical", 1.f);
    // At most 120 frames, or two seconds, to cover the 3 m from the player's start to the near
    // face of the button at z = -12. The loop ends at the press, so the times below count from
    // that frame.
    for (int i = 0; i < 120 && !button->HadActivated; ++i) Step();
    world.GetModule<eng::Input>().ClearAxisOverride("Vertical");
    ASSERT_TRUE(button->HadActivated) << "driven into";
    EXPECT_TRUE(button->PressSFX->IsPlaying());
    using C = eng::RigidbodyConstraints;
    EXPECT_EQ(button->rb->constraints, C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation);
    // The press alone destroys nothing: the building is still there in the frame of the press.
    EXPECT_TRUE(building);

    // Looks in between the two stages of the demolition. After 0.55 s the building and the sniper
    // are gone and the blast is there, but the walls still stand until later.
    StepSeconds(0.55f);
    EXPECT_FALSE(building);
    EXPECT_FALSE(sniper);
    auto blast = world.Find("BuildingBlast");
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->transform().Position(), eng::vec3(8.f, 0.f, 8.f));
    EXPECT_TRUE(wall);
    EXPECT_TRUE(unbreakable);

    // This press comes while the walls are still waiting to fall, so it would show if a press
    // could start the sequence anew.
    button->Press();   // pressed again: nothing more
    StepSeconds(2.f);
    EXPECT_FALSE(wall);
    EXPECT_FALSE(unbreakable) << "the button brings down what no bomb can";
    EXPECT_EQ(Counted(), 0) << "its demolition is not counted";
    // The button itself is not part of what it brings down.
    EXPECT_EQ(world.FindObjectsOfType<RedButton>().size(), 1u);
}

TEST_F(Props, TheWaveGateOpensWhenEveryEnemyOfTheAreaIsGone) {
    auto& gate = Make("Gate");
    auto particles = gate.AddComponent<eng::ParticleSystem>();
    auto trigger = gate.AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    auto& bomb = Make("NextBomb");
    // The third entry is empty from the start and stands for an enemy that is already gone.
    std::vector<eng::ObjectRef> enemies{Make("EnemyA").Self(), Make("EnemyB").Self(), {}};
    auto& waveObject = Make("Wave");
    // The object stays inactive while its fields are filled, so the component starts with its
    // list, gate and bomb in place.
    waveObject.SetActive(false);
    auto wave = waveObject.AddComponent<WaveController>();
    wave->EnemyList = enemies;
    wave->TeleGate = particles;
    wave->TeleGateCollider = trigger;
    wave->Bomb = bomb.Self();
    waveObject.SetActive(true);
    Step();
    // Starting the wave closes the gate: the collider, the particles and the next bomb were not
    // switched off by the test, but by the component.
    EXPECT_FALSE(trigger->Enabled());
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_FALSE(bomb.ActiveSelf());
    EXPECT_EQ(wave->EnemyList.size(), 2u) << "an empty entry counts as gone";

    world.Destroy(enemies[0]);
    Step(2);
    // One of the two enemies is left, and the gate must stay shut until the list is empty.
    EXPECT_FALSE(wave->WaveCleared);
    EXPECT_FALSE(trigger->Enabled());
    world.Destroy(enemies[1]);
    Step(2);
    EXPECT_TRUE(wave->WaveCleared);
    EXPECT_TRUE(trigger->Enabled());
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(particles->playOnAwake);
    EXPECT_TRUE(bomb.ActiveSelf());
}

class Door : public Props {
protected:
    // The ranges start at 4 and 3 m so that the 100 set by the door stands out. The guards are
    // about 7 m from the door, beyond their own sight of a player who stands in it.
    eng::Ref<UltimateBazookaEnemy> Guard(eng::vec3 at) {
        auto& body = Make("Guard");
        body.transform().SetPosition(at);
        body.AddComponent<HitFlash>();
        auto soldier = body.AddComponent<UltimateBazookaEnemy>();
        soldier->SightRange = 4.f;
        soldier->AttackRange = 3.f;
        return soldier;
    }
};

TEST_F(Door, OpensOnlyForThePlayerWithTheKeyAndWakesItsGuards) {
    // Built once on first use and then shared. It has two states, and the trigger "Open" leads
    // from Shut to Opening, so the state tells whether the door was told to open.
    static const auto controller = [] {
        std::string error;
        auto c = eng::AnimatorController::FromJson(eng::Json::parse(R"({
          "parameters": [{"name": "Open", "type": "trigger"}],
          "clips": [{"name": "Shut", "length": 1.0, "loop": true}, {"name": "Swing", "length": 1.0}],
          "states": [{"name": "Shut"}, {"name": "Opening", "clip": "Swing"}],
          "transitions": [{"from": "Shut", "to": "Opening", "conditions": [{"parameter": "Open"}]}]})"), error);
        EXPECT_TRUE(c) << error;
        return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    auto& doorObject = Make("DoorFrame");
    auto animator = doorObject.AddComponent<eng::Animator>();
    animator->controller = controller;
    // The lock is a child of the frame that carries the animator. This lets the lock be destroyed
    // on opening while the frame lives on and plays the swing.
    auto& lockObject = Make("Lock", &doorObject.transform());
    auto lock = lockObject.AddComponent<DoorLogic>();
    auto box = lockObject.AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {2.f, 2.f, 2.f};
    box->center = {0.f, 1.f, 0.f};
    auto& glow = Make("DoorGlow");
    lock->DoorFX = glow.Self();
    auto first = Guard({5.f, 0.f, 5.f});
    auto second = Guard({-5.f, 0.f, 5.f});
    lock->UltimateBazookaEnemy = first;
    lock->UltimateBazookaEnemy1 = second;
    auto player = SpawnPlayer();
    Step();
    EXPECT_EQ(lock->animator.Id(), animator.Id()) << "the door's animator, from its parent";

    Put(*player, {0.f, 0.f, 0.f});
    Step(3);
    EXPECT_TRUE(lock) << "locked without the key";
    EXPECT_TRUE(animator->IsInState("Shut"));
    EXPECT_EQ(first->SightRange, 4.f);

    // He steps out before he gets the key, so that the next move is a new entry and not a contact
    // left over from the locked try.
    Put(*player, {0.f, 0.f, -15.f});
    Step(2);
    player->HavingKey = true;
    Put(*player, {0.f, 0.f, 0.f});
    Step(3);
    EXPECT_FALSE(lock);
    EXPECT_TRUE(animator->IsInState("Opening"));
    EXPECT_FALSE(glow.ActiveSelf());
    // Both guards are raised to 100 m for sight and attack, so the first and the second field are
    // each shown to be used.
    for (auto& guard : {first, second}) {
        EXPECT_EQ(guard->SightRange, 100.f);
        EXPECT_EQ(guard->AttackRange, 100.f);
    }
}

TEST_F(Props, TheBillboardFacesAwayFromTheCamera) {
    auto& sign = Make("Sign");
    sign.transform().SetPosition({10.f, 2.f, -10.f});   // the camera is at (0, 2, -10)
    sign.AddComponent<Billboard>();
    Step(3);
    // The sign and the camera share y and z, so the direction from the camera to the sign is (10,
    // 0, 0), or (1, 0, 0) at unit length. A sign turned towards the camera would give -1.
    EXPECT_NEAR(glm::distance(sign.transform().Forward(), eng::vec3(1.f, 0.f, 0.f)), 0.f, 1e-4f);
}

TEST_F(Props, TheBounceBobsHalfAMetreEachHalfSecondOnGameTime) {
    auto& coin = Make("Coin");
    coin.transform().SetPosition({0.f, 1.f, 0.f});
    coin.AddComponent<BounceObject>();
    Step();
    // Both start outside the range of the motion, so the first sample replaces them.
    float low = 10.f, high = -10.f;
    // 120 frames are two seconds, or two full cycles at half a second up and half a second down,
    // so both ends are reached wherever the cycle stood.
    for (int i = 0; i < 120; ++i) {
        Step();
        low = std::min(low, coin.transform().Position().y);
        high = std::max(high, coin.transform().Position().y);
    }
    EXPECT_NEAR(low, 1.f, 0.01f);
    EXPECT_NEAR(high, 1.5f, 0.01f);
    StepSeconds(0.5f - 2 * kFrame);   // back near the start after a whole up-and-down
    world.time().timeScale = 0.f;
    const float held = coin.transform().Position().y;
    // The frames still run while the time scale is 0, so a motion driven by frames or real time
    // would show here. The height is compared exactly.
    Step(30);
    EXPECT_EQ(coin.transform().Position().y, held) << "on game time";
    world.time().timeScale = 1.f;
}

TEST_F(Props, TheZombieGroansEveryTwoToFourSeconds) {
    auto& zombie = Make("Zombie");
    auto source = zombie.AddComponent<eng::AudioSource>();
    // Keeps the source silent at the start, so that the first voice heard is a groan.
    source->playOnAwake = false;
    auto groans = zombie.AddComponent<ZombieSFX>();
    groans->SFX = source;
    for (auto* clip : {&groans->idleSFX, &groans->idle2SFX, &groans->idle3SFX}) {
        auto c = std::make_shared<eng::AudioClip>();
        // A groan of 0.1 s ends long before the next one, which is at least 2 s away. The silence
        // between them is what separates the starts in the loop below.
        c->length = 0.1f;
        *clip = c;
    }
    std::vector<double> starts;
    bool was = false;
    // With gaps of at most 4 s, 40 s hold about ten groans even in the slowest case, which is
    // where the lower bound below comes from. The fixture seeds the random numbers, so the run
    // repeats.
    for (int i = 0; i < int(40.f / kFrame); ++i) {
        Step();
        std::vector<eng::AudioVoice> voices;   // one-shots sound on top of the source's own clip
        source->CollectVoices(1.f, voices);
        const bool now = !voices.empty();
        // Counts the frame in which sound follows silence, so a groan that lasts several frames is
        // entered once.
        if (now && !was) starts.push_back(world.time().time);
        was = now;
    }
    ASSERT_GE(starts.size(), 10u);
    EXPECT_GE(starts[0], 2.0 - kFrame);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Both ends of a gap are seen in whole frames, so up to two frames are allowed on either
        // side of the 2 to 4 s.
        EXPECT_GE(starts[i] - starts[i - 1], 2.0 - 2 * kFrame);
        EXPECT_LE(starts[i] - starts[i - 1], 4.0 + 2 * kFrame);
    }
    // The component has gathered its three separate clip fields into this list.
    EXPECT_EQ(groans->idleClips.size(), 3u);
}

} // namespace
} // namespace propstest
