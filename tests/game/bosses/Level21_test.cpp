// The final arena's form switch and the car thrower: one request gives one 25 s car phase, the walker
// shows again at 25 s and fights at 27.5 s; the thrower's car 4 s after the player is in range, and the
// car's blast on the player or its roll elsewhere.
#include "BobFixture.h"

#include "game/bosses/AutoLanzable.h"
#include "game/bosses/DesaparecerAuto.h"
#include "game/bosses/Level21.h"

namespace bosstest {
namespace {

const eng::vec3 kSpot{10.f, 0.f, 0.f};
const eng::vec3 kParking{-15.f, 0.f, -15.f};

class FormSwitch : public BobTest {
protected:
    eng::Prefab Car(bool gravity = false) {
        eng::Json j = eng::Json::parse(R"({"name": "Car", "components": [
            {"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}},
            {"type": "PausableProjectile"},
            {"type": "AutoLanzable"}]})");
        // Reaches the Rigidbody by its place in the list, so it must stay the first component in
        // the literal above.
        j["components"][0]["fields"]["useGravity"] = gravity;
        return MakePrefab("Car", j);
    }
    eng::Ref<SusLanzaAutos> SpawnThrower(eng::Ref<PlayerController> player, eng::vec3 at = kParking) {
        auto thrower = SpawnBob<SusLanzaAutos>(at, player, "Thrower");
        thrower->sightRange = 60.f;
        thrower->attackRange = 12.f;
        thrower->timeBetweenAttacks = 3.f;
        thrower->Auto = Car();
        return thrower;
    }
    eng::Ref<Level21> SpawnSwitch(eng::ObjectRef walker, eng::ObjectRef thrower) {
        auto& o = Make("Switch");
        o.SetActive(false);
        auto s = o.AddComponent<Level21>();
        s->obj = walker;
        s->obj2 = thrower;
        s->activePosition = kSpot;
        s->parkedPosition = kParking;
        o.SetActive(true);
        return s;
    }
};

// Counted from the request: the repeat comes at 10 s, the checks at 24.8 and 25.1 s surround the
// end of the car phase, and those at 27.4 and 27.7 s the walker's return. A phase restarted by the
// repeat would still be running at 25.1 s.
TEST_F(FormSwitch, OneRequestGivesOneCarPhaseOfTwentyFiveSecondsThenTheWalkerShowsAndFightsAgain) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 18.f});
    auto walker = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, player);
    walker->transform().SetLocalScale(eng::vec3(Level21::kShownScale));
    auto thrower = SpawnThrower(player);
    auto level = SpawnSwitch(walker->Object(), thrower->Object());
    Step();
    EXPECT_FALSE(thrower->Enabled()) << "off from the start";

    walker->tepear = true;
    Step();
    EXPECT_TRUE(level->Switching());
    EXPECT_TRUE(thrower->Enabled());
    EXPECT_FALSE(walker->Enabled());
    // The walker is hidden by shrinking it to nothing, so its shown scale has to be put back at
    // the end of the phase.
    EXPECT_EQ(walker->transform().LocalScale(), eng::vec3(0.f));
    EXPECT_LT(glm::distance(thrower->transform().Position(), kSpot), 0.3f);
    StepSeconds(10.f);
    walker->tepear = true;   // still set: no second switch
    StepSeconds(14.8f);
    EXPECT_TRUE(thrower->Enabled()) << "24.8 s in";
    StepSeconds(0.3f);
    EXPECT_FALSE(thrower->Enabled());
    // The request is cleared with the end of the phase; left set, it would ask for another one.
    EXPECT_FALSE(walker->tepear);
    EXPECT_EQ(walker->transform().LocalScale(), eng::vec3(3.5f)) << "shown at 25 s";
    EXPECT_FALSE(walker->Enabled()) << "but still for 2.5 s";
    EXPECT_LT(glm::distance(thrower->transform().Position(), kParking), 0.3f);
    StepSeconds(2.3f);
    EXPECT_FALSE(walker->Enabled());
    StepSeconds(0.3f);
    EXPECT_TRUE(walker->Enabled()) << "fights again 27.5 s after the request";
    EXPECT_FALSE(level->Switching());
}

TEST_F(FormSwitch, AMissingThrowerMeansNoSwitchAndAWalkerGoneMidwayIsSkipped) {
    auto player = SpawnPlayer({0.f, 0.f, 18.f});
    auto walker = SpawnBob<SusControllerFaseDos>({0.f, 0.f, 0.f}, player);
    auto thrower = SpawnThrower(player);
    auto level = SpawnSwitch(walker->Object(), {});
    Step();
    walker->tepear = true;
    Step();
    EXPECT_FALSE(level->Switching());
    EXPECT_TRUE(walker->Enabled());

    // The request raised above is still set, as the switch without a thrower did not act on it.
    // This second switch starts from it, with no new request.
    auto other = SpawnSwitch(walker->Object(), thrower->Object());
    Step(2);
    ASSERT_TRUE(other->Switching());
    world.Destroy(walker->Object());
    // Longer than the full 27.5 s, so both the step at 25 s and the one at 27.5 s have had to do
    // without the walker.
    StepSeconds(28.f);
    EXPECT_FALSE(thrower->Enabled()) << "the thrower's steps still run";
    EXPECT_FALSE(other->Switching());
}

TEST_F(FormSwitch, AFrameInRangeGivesOneCarFourSecondsLaterAndOutOfRangeNone) {
    auto player = SpawnPlayer({0.f, 0.f, 20.f});
    auto thrower = SpawnThrower(player, {0.f, 0.f, 0.f});
    StepSeconds(6.f);
    EXPECT_EQ(Count("Car"), 0) << "out of range: no car";

    // 8 m is inside the range of 12, for this one frame only. Moving him out again shows that a
    // throw once begun does not need him in range.
    player->transform().SetPosition({0.f, 0.f, 8.f});
    Step();
    player->transform().SetPosition({0.f, 0.f, 20.f});
    StepSeconds(3.9f);
    EXPECT_EQ(Count("Car"), 0);
    StepSeconds(0.2f);
    ASSERT_EQ(Count("Car"), 1);
    EXPECT_EQ(State(*thrower), "SusLanzaAutos");
    auto car = world.Find("Car");
    // The car prefab holds no player reference, so the thrower has to set it on the car it makes.
    EXPECT_TRUE(car->GetComponent<PausableProjectile>()->playerController);
    EXPECT_GT(car->GetComponent<eng::Rigidbody>()->Velocity().z, 1.f) << "thrown along its facing";
    // By now the first car may be gone, so the check allows none or one; only a second car fails
    // it.
    StepSeconds(6.f);
    EXPECT_LE(Count("Car"), 1) << "one frame in range, one car";
}

TEST_F(FormSwitch, ACarBlowsUpOnThePlayerForFiveAndRollsOnForEightSecondsElsewhere) {
    auto player = SpawnPlayer({0.f, 0.f, 4.f});
    eng::ObjectRef car = world.Instantiate(Car(), {0.f, 1.f, 0.f}, eng::quat(1, 0, 0, 0));
    // At 8 m/s the 4 m to the player take about half a second, so the car meets him well within
    // the 1 s run.
    car->GetComponent<eng::Rigidbody>()->SetVelocity({0.f, 0.f, 8.f});
    StepSeconds(1.f);
    EXPECT_FALSE(car);
    EXPECT_FLOAT_EQ(player->MaxHp - player->Health, AutoLanzable::kDamage);
    EXPECT_NEAR(player->hitOffset.z, 0.f, 1e-6f) << "no push";

    // This one gets no push and starts over 6 m from the player, so it is its own time that ends
    // it: the checks at 7.8 and 8.2 s surround the 8 s.
    eng::ObjectRef rolling = world.Instantiate(Car(true), {5.f, 0.3f, 0.f}, eng::quat(1, 0, 0, 0));
    StepSeconds(7.8f);
    EXPECT_TRUE(rolling) << "the ground does not stop it at once";
    StepSeconds(0.4f);
    EXPECT_FALSE(rolling);
}

TEST_F(FormSwitch, TheScaleHolderKeepsTheThrowerAtItsShownScale) {
    auto thrower = SpawnThrower({}, {0.f, 0.f, 0.f});
    auto holder = thrower->gameObject().AddComponent<DesaparecerAuto>();
    // Differs from the walker's 3.5, so the check passes only if the holder applies its own field.
    holder->shownScale = eng::vec3(2.f);
    Step();
    EXPECT_EQ(thrower->transform().LocalScale(), eng::vec3(2.f));
    thrower->lanzado = true;
    Step();
    EXPECT_EQ(thrower->transform().LocalScale(), eng::vec3(0.f));
}

} // namespace
} // namespace bosstest
