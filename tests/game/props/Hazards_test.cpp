// Level hazards: who each one hurts and by how much, the fan's time stop, and the level-7 bombs' timing.
#include <functional>

#include "PropsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/props/BombActivation.h"
#include "game/missions/props/BombCollider.h"
#include "game/missions/props/EnemyBomb.h"
#include "game/missions/props/Fan.h"
#include "game/missions/DeathBorder.h"
#include "game/missions/EndGameUI.h"
#include "support/NamedCase.h"

namespace propstest {
namespace {

class Hazards : public PropsTest {
protected:
    // The body is kinematic, so it stays where Put places it instead of falling or being pushed.
    // The enemy component goes on last, when the collider, the rigidbody and the flash it may look
    // for are already on the object.
    template <class T> eng::Ref<T> Soldier(eng::vec3 at) {
        auto& body = Make("Soldier");
        body.SetTag("Enemy");
        body.SetLayer(kEnemy);
        body.transform().SetPosition(at);
        body.AddComponent<eng::CapsuleCollider>()->center = {0.f, 1.f, 0.f};
        body.AddComponent<eng::Rigidbody>()->isKinematic = true;
        body.AddComponent<HitFlash>();
        return body.AddComponent<T>();
    }
};

enum class Toucher { Player, OtherPlayer, MeleeSoldier, RangedSoldier };

// The expected healths are absolute values after the contact, starting from 100 for both players.
// Soldiers are judged by the death event they raise, not by a health value.
struct ContactCase : testsupport::NamedCase {
    bool fan;                 // else the mine
    Toucher toucher;
    float playerHealth;       // of the level's player afterwards
    float otherHealth;        // of the other tagged player afterwards
    int remoteDeaths;         // soldiers' bomb-remote deaths
};
class ContactHazards : public Hazards, public testing::WithParamInterface<ContactCase> {};

TEST_P(ContactHazards, HurtWhoTheyShould) {
    const auto& c = GetParam();
    // Both players wait about 18 m from the hazard (10 m aside, 15 m back), so the one who is not
    // the toucher cannot meet it by accident.
    auto player = SpawnPlayer({-10.f, 0.f, -15.f});
    auto other = SpawnPlayer({10.f, 0.f, -15.f}, "OtherPlayer");
    eng::GameObject* hazard = nullptr;
    if (c.fan) {
        auto fan = Prop<Fan>({0.f, 0.f, 0.f}, "Fan");
        // The fan is given the level's player and kills him whoever of the two touched it. The
        // mine below gets no player, so it has to find its victim from the contact. This is why
        // the two OtherPlayer rows expect opposite results.
        fan->PlayerController = player;
        hazard = &fan->gameObject();
    } else {
        auto mine = Prop<BombCollider>({0.f, 0.f, 0.f}, "Mine");
        mine->ExplodeEffect = MakePrefab("Blast");
        hazard = &mine->gameObject();
    }
    int remoteDeaths = 0;
    // The events belong to the enemy classes, not to one soldier, so they can be subscribed to
    // before a soldier exists. Both handlers raise the same counter; the row's toucher tells which
    // kind died.
    auto melee = UltimateEnemy::OnEnemyDeathByBombRemoteControl.Subscribe([&] { ++remoteDeaths; });
    auto ranged = UltimateBazookaEnemy::OnEnemyDeathByBombRemoteControl.Subscribe([&] { ++remoteDeaths; });
    Step();

    eng::Component* who = nullptr;
    // A soldier is made just in the rows that need one, so the other rows run with no enemy in the
    // world.
    switch (c.toucher) {
    case Toucher::Player: who = player.Get(); break;
    case Toucher::OtherPlayer: who = other.Get(); break;
    case Toucher::MeleeSoldier: who = Soldier<UltimateEnemy>({0.f, 0.f, -15.f}).Get(); break;
    case Toucher::RangedSoldier: who = Soldier<UltimateBazookaEnemy>({0.f, 0.f, -15.f}).Get(); break;
    }
    // Gives a soldier made just now a step outside the hazard before he is moved into it.
    Step();
    Put(*who, {0.f, 0.f, 0.f});
    Step(3);
    EXPECT_FLOAT_EQ(player->Health, c.playerHealth);
    EXPECT_FLOAT_EQ(other->Health, c.otherHealth);
    EXPECT_EQ(remoteDeaths, c.remoteDeaths);
    EXPECT_TRUE(hazard->Self()) << "the hazard stays";
    if (!c.fan) {
        // A blast is expected exactly when somebody was hurt: 50 + 100 = 150 is below 200, while
        // the soldier row keeps 100 + 100 = 200 and expects none.
        EXPECT_EQ(bool(world.Find("Blast")), c.playerHealth + c.otherHealth < 200.f);
        // Spent: a second visit does nothing.
        player->Health = other->Health = 100.f;
        // The toucher leaves before he returns, so the second visit is a new contact. In the
        // soldier row the sum stays 200 as well, because the mine ignores him both times.
        Put(*who, {0.f, 0.f, -15.f});
        Step(3);
        Put(*who, {0.f, 0.f, 0.f});
        Step(3);
        EXPECT_EQ(player->Health + other->Health, 200.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Touch, ContactHazards, testing::Values(
    ContactCase{"FanKillsTheLevelsPlayer", true, Toucher::Player, 0.f, 100.f, 0},
    ContactCase{"FanKillsTheLevelsPlayerWhoeverTouchedIt", true, Toucher::OtherPlayer, 0.f, 100.f, 0},
    ContactCase{"FanKillsAMeleeSoldierAsTheRemoteWould", true, Toucher::MeleeSoldier, 100.f, 100.f, 1},
    ContactCase{"FanKillsARangedSoldierAsTheRemoteWould", true, Toucher::RangedSoldier, 100.f, 100.f, 1},
    ContactCase{"MineHurtsThePlayerBy50", false, Toucher::Player, 50.f, 100.f, 0},
    ContactCase{"MineHurtsWhicheverPlayerTouchesIt", false, Toucher::OtherPlayer, 100.f, 50.f, 0},
    ContactCase{"MineIgnoresSoldiers", false, Toucher::MeleeSoldier, 100.f, 100.f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hazards, FanStandsStillAndHarmlessInTheTimeStopAndKillsOnANewContactAfter) {
    auto player = SpawnPlayer();
    auto fan = Prop<Fan>({0.f, 0.f, 0.f}, "Fan");
    fan->PlayerController = player;
    auto loop = Sound(fan->gameObject(), "Loop", 1.f);
    loop->loop = true;
    fan->FanLoopSFX = loop;
    Step();
    StepSeconds(0.5f);
    // Step gives one frame and StepSeconds(0.5) another 30 at 60 frames a second, so the angle is
    // 31 / 60 * 180 = 93 degrees. Changing the steps above changes this number.
    EXPECT_NEAR(eng::math::Angle(fan->transform().Rotation(), eng::math::AngleAxis(93.f, {1.f, 0.f, 0.f})), 0.f, 0.1f)
        << "180 degrees a second about X, 31 frames";

    // The fan hears of the skill through the player. The loop must be silent right after the call,
    // before any step has run.
    player->OnClockSkillStart();
    EXPECT_FALSE(loop->IsPlaying());
    const eng::quat held = fan->transform().Rotation();
    // The contact begins during the stop and lasts beyond it. That sets up the check further down,
    // where a contact that is merely continuing must not kill.
    Put(*player, {0.f, 0.f, 0.f});
    StepSeconds(1.f);
    EXPECT_EQ(fan->transform().Rotation(), held);
    EXPECT_EQ(player->Health, 100.f);

    player->OnClockSkillEnd();
    EXPECT_TRUE(loop->IsPlaying());
    Step(3);
    EXPECT_EQ(player->Health, 100.f) << "a contact begun in the stop is not a new one";
    // Leaving and coming back makes a fresh contact, and with the fan running again one step is
    // enough for the kill.
    Put(*player, {0.f, 0.f, -15.f});
    Step(3);
    Put(*player, {0.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(player->Health, 0.f);

    world.Destroy(fan->Object());
    Step();
    // No expectation follows: the call itself is the check, since it must return normally with the
    // fan already destroyed.
    player->OnClockSkillStart();   // a destroyed fan no longer listens
}

TEST_F(Hazards, AKillZoneLosesTheLevelOnlyForThePlayersBody) {
    auto& watchObject = Make("LevelEnd");
    auto loseWatch = watchObject.AddComponent<EndGameUI>();
    auto zone = Prop<DeathBorder>({0.f, 0.f, 0.f}, "KillZone");
    zone->EndGameUI = loseWatch;
    auto& stray = Make("Stray");   // the player's tag without his controller: a thrown thing, a bot's part
    stray.SetTag("Player");
    // The sphere is centred on its object, unlike a player, whose feet are at the object's
    // position. At y = 1 it later lands in the middle of the zone's box, which spans y from 0 to
    // 2.
    stray.transform().SetPosition({0.f, 1.f, -15.f});
    stray.AddComponent<eng::Rigidbody>()->isKinematic = true;
    stray.AddComponent<eng::SphereCollider>()->radius = 0.4f;
    auto player = SpawnPlayer();
    Step();
    stray.transform().SetPosition({0.f, 1.f, 0.f});
    Step(3);
    // The stray has now been inside the zone for three steps, while the real player below needs a
    // single step to lose the level.
    EXPECT_FALSE(loseWatch->IsGameEnded);
    EXPECT_EQ(player->Health, 100.f);

    Put(*player, {0.f, 0.f, 0.f});
    Step();
    EXPECT_TRUE(loseWatch->IsGameEnded);
}

// A bomb with its two materials on a renderer, and a trigger ring that the player's body can meet.
class Bombs : public Hazards {
protected:
    // Builds a bomb with all the parts the tests read. The blast prefab's name is derived from the
    // bomb's, so "Bomb" leaves "BombBlast" in the scene, and several bombs can be told apart.
    eng::Ref<EnemyBomb> Bomb(eng::vec3 at, const std::string& name = "Bomb") {
        auto bomb = Prop<EnemyBomb>(at, name);
        bomb->gameObject().AddComponent<eng::ImpulseSource>();
        bomb->bombMeshRenderer = bomb->gameObject().AddComponent<eng::MeshRenderer>();
        // Two distinct material objects, because the blink test compares the pointers to see which
        // one is on the renderer.
        bomb->defaultMat = std::make_shared<eng::Material>();
        bomb->explodeMat = std::make_shared<eng::Material>();
        bomb->explosionEffect = MakePrefab(name + "Blast");
        // 15 blinks in 3 s are 0.2 s apart, so a sound of 0.05 s is over before the next blink.
        bomb->BipSFX = Sound(bomb->gameObject(), "Bip", 0.05f);
        return bomb;
    }
};

TEST_F(Bombs, BlinksFifteenTimesThenHurtsEveryPlayerWithin14Metres) {
    // With the bomb at z = -0.5 the two players stand 10.5 m and 15.5 m away, one on each side of
    // the 14 m limit, and both well outside the trigger box that would set it off by touch.
    auto near = SpawnPlayer({0.f, 0.f, 10.f}, "Near");
    auto far = SpawnPlayer({0.f, 0.f, 15.f}, "Far");
    auto bomb = Bomb({0.f, 0.f, -0.5f});
    Step();
    bomb->BlinkBeforeExplode();
    bomb->BlinkBeforeExplode();   // once set off, again does nothing
    int swaps = 0;
    // Read after the first swap has happened, so the loop sees the other 14 of the 15.
    auto shown = bomb->bombMeshRenderer->GetMaterial();
    // About 174 frames, which ends shortly before the explosion at 3 s. The 0.2 s stepped after
    // the loop then carries the time past it.
    for (int i = 0; i < int(2.9f / kFrame); ++i) {
        Step();
        if (auto now = bomb->bombMeshRenderer->GetMaterial(); now != shown) {
            ++swaps;
            shown = now;
        }
    }
    EXPECT_EQ(swaps, 14) << "15 blinks, the first one at once";
    EXPECT_TRUE(bomb->isBlinking);
    EXPECT_EQ(near->Health, 100.f);
    StepSeconds(0.2f);
    EXPECT_FALSE(bomb->isBlinking);
    EXPECT_EQ(bomb->bombMeshRenderer->GetMaterial(), bomb->defaultMat);
    EXPECT_EQ(near->Health, 75.f);
    EXPECT_EQ(far->Health, 100.f);
    EXPECT_TRUE(world.Find("BombBlast"));
    EXPECT_TRUE(bomb) << "the bomb stays, spent";
    EXPECT_TRUE(bomb->isExploded);
}

TEST_F(Bombs, ThePlayersTouchSetsItOff) {
    auto player = SpawnPlayer();
    auto bomb = Bomb({0.f, 0.f, 0.f});
    Step();
    EXPECT_FALSE(bomb->isBlinking);
    Put(*player, {0.f, 0.f, 0.f});
    Step();
    EXPECT_TRUE(bomb->isBlinking);
}

TEST_F(Bombs, FourBombsGoOffAtThreeSecondsThenEveryTwoThroughTheTimeStop) {
    auto player = SpawnPlayer({0.f, 0.f, 6.f});
    auto& bomberObject = Make("Bomber");
    // Kept inactive until its list is filled, so that the component does not start on an empty
    // one.
    bomberObject.SetActive(false);
    auto bomber = bomberObject.AddComponent<BombActivation>();
    std::vector<std::vector<double>> blasts(4);
    std::vector<eng::Ref<EnemyBomb>> bombs;
    // The bombs stand at x = -9, -3, 3 and 9, 6 m in front of the player. The outer ones are about
    // 10.8 m from him and the inner ones about 6.7 m, so all four reach him without being touched.
    for (int i = 0; i < 4; ++i) bombs.push_back(Bomb({-9.f + 6.f * float(i), 0.f, 12.f}, "Bomb" + std::to_string(i)));
    bomber->EnemyBombList = bombs;
    bomberObject.SetActive(true);
    Step();
    EXPECT_TRUE(bomber->isRunning);
    for (auto& b : bombs) EXPECT_TRUE(b->isBlinking) << "the first batch takes all four";

    player->OnClockSkillStart();   // the bombs take no notice
    // The flag drops at each explosion, also while a second countdown started after a reset runs on.
    std::vector<bool> was(4, true);
    // Eight seconds cover the explosions at 3, 5 and 7 s and stop before the one due at 9 s, which
    // gives the three per bomb asserted below.
    for (int f = 0; f < int(8.f / kFrame); ++f) {
        Step();
        for (size_t i = 0; i < 4; ++i) {
            // A blast is taken as the frame in which isBlinking falls from true to false. The
            // flags start as true because all four bombs were just seen blinking.
            if (was[i] && !bombs[i]->isBlinking) blasts[i].push_back(world.time().time);
            was[i] = bombs[i]->isBlinking;
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(blasts[i].size(), 3u) << "bomb " << i;
        // For k = 0, 1, 2 the expected times are 3, 5 and 7 s plus one frame, with two frames
        // allowed either way since the times are seen in whole frames.
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(blasts[i][k], 3.0 + 2.0 * double(k) + kFrame, 2 * kFrame) << "bomb " << i;
    }
    EXPECT_LT(player->Health, 100.f) << "hurt through the stop";
}

} // namespace
} // namespace propstest
