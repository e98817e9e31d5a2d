// The attack side of the damage contract: which operations each dealer calls on a collider, in which
// order, with which amount, and how far each reaches.
#include <functional>

#include "SkillsFixture.h"
#include "engine/core/Layers.h"
#include "game/player/Bomb.h"
#include "game/player/Bonk.h"
#include "game/enemies/EnemyFixture.h"
#include "game/player/SombreroHectorLanza.h"
#include "support/NamedCase.h"

namespace skillstest {
namespace {

using Dealer = std::function<void(SkillsTest&, eng::Ref<PlayerController>, eng::vec3 targetAt)>;

// One row of the dealer table. The expected vector is compared with the entire log, so an extra,
// missing or reordered call fails the row, and so does a changed amount, because the amounts are
// part of the text.
struct ListCase : testsupport::NamedCase {
    Dealer deal;
    std::vector<std::string> expected;
};

// Dealers placed so the target (2 m ahead of the player) is inside every radius.
void Melee(SkillsTest&, eng::Ref<PlayerController> p, eng::vec3) { p->NormalAttackDealingDamage(); }
void Fart(SkillsTest&, eng::Ref<PlayerController> p, eng::vec3) { p->StunearConPedo(); }
// Passes on the player's own damage field, so the 100 in the BombRemote row also pins the value a
// spawned player carries.
void Remote(SkillsTest&, eng::Ref<PlayerController> p, eng::vec3) { p->DaniarExplosion(p->ExplosionDamage); }
void Sweep(SkillsTest&, eng::Ref<PlayerController> p, eng::vec3) { p->MatarMotocierra(); }

// The using declarations make the fixture helpers public, because the table's lambdas and free
// functions are not members and could not reach protected ones.
class Dealers : public SkillsTest {
public:
    using SkillsTest::Make;
    using SkillsTest::Step;
};

// The static is filled on the first call and shared afterwards. A dealer must therefore keep no
// state between tests and work only through the arguments it is given.
const std::vector<ListCase>& Cases() {
    static const std::vector<ListCase> cases = {
        {"Melee", Melee,
         {"UltimateEnemy.TakeDamageByHit:3", "UltimateBazookaEnemy.TakeDamageByHit:3", "npc.TakeDamageByHit:3",
          "BossScript.TakeDamageByHit:3", "HatBoss.TakeDamageByHit:3", "SniperFinger.TakeDamage:3",
          "MotocierraBoss.TakeDamageByHit:3", "SusControllerFaseDos.TakeDamageByHit:3", "WheelChairBoss.TakeDamageByHit:3",
          "FakePlayer.TakeDamage:3 player dir"}},
        {"Fart", Fart,
         {"UltimateEnemy.StunByPedo:1", "UltimateBazookaEnemy.StunByPedo:1", "npc.StunByPedo:1", "HatBoss.StunByPedo:1",
          "MotocierraBoss.StunByPedo:1", "SusControllerFaseDos.StunByPedo:1", "BossScript.StunByPedo:1",
          "WheelChairBoss.StunByPedo:1", "FakePlayer.ApplyStun:1 fart"}},
        {"ChainsawSweep", Sweep,
         {"UltimateEnemy.TakeDamageByChainsaw:10", "UltimateBazookaEnemy.TakeDamageByChainsaw:10", "SniperFinger.TakeDamage:10",
          "BossScript.TakeDamageByHit:10", "HatBoss.TakeDamageByHit:10", "MotocierraBoss.TakeDamageByHit:10",
          "SusControllerFaseDos.TakeDamageByHit:10", "Tree.DestroyTree", "WheelChairBoss.TakeDamageByHit:10",
          "FakePlayer.TakeDamage:10 player dir"}},
        {"BombRemote", Remote,
         {"UltimateEnemy.TakeDamageByBombRemoteControl:100", "UltimateBazookaEnemy.TakeDamageByBombRemoteControl:100",
          "ExplosionAuto.DestruirAuto", "ExplosionTrain.DestruirAuto", "npc.TakeDamage:100", "BossScript.TakeDamage:100",
          "PanchoCarroController.DestruirCarro", "HatBoss.TakeDamage:100", "SniperFinger.TakeDamage:100",
          "ControladorBarril.DestruirTorre", "MotocierraBoss.TakeDamage:100", "SusControllerFaseDos.TakeDamage:100",
          "WheelChairBoss.TakeDamage:100", "BreakableWall.ExplodeWall", "FakePlayer.TakeDamage:100 player dir"}},
        {"ThrownBomb",
         [](SkillsTest& t, eng::Ref<PlayerController>, eng::vec3 at) {
             // Rows receive a plain SkillsTest, and the downcast is valid only because
             // DamageLists, the suite that runs them, derives from Dealers. Running this table
             // from a fixture outside Dealers would make the cast undefined behaviour.
             auto& o = static_cast<Dealers&>(t).Make("Bomb");
             // With the target at (0, 1, 2) this puts the bomb at (0, 1, 0), 2 m away and well
             // within the 14 m that Reach checks.
             o.transform().SetPosition(at + eng::vec3(0.f, 0.f, -2.f));
             o.SetLayer(20);   // the blast skips its own layer
             o.AddComponent<Bomb>()->DaniarExplosion(25);
         },
         {"UltimateEnemy.TakeDamage:25", "UltimateBazookaEnemy.TakeDamage:25", "ExplosionAuto.DestruirAuto", "npc.TakeDamage:25",
          "BossScript.TakeDamage:25", "PanchoCarroController.DestruirCarro", "HatBoss.TakeDamage:25", "SniperFinger.TakeDamage:25",
          "ControladorBarril.DestruirTorre", "MotocierraBoss.TakeDamage:25", "SuSController.TakeDamage:25",
          "SusControllerFaseDos.TakeDamage:25", "WheelChairBoss.TakeDamage:25", "BreakableWall.ExplodeWall",
          "ExplosionTrain.DestruirAuto", "FakePlayer.TakeDamage:25 bot dir", "PlayerController.TakeDamage:25 dir"}},
        {"Bat",
         [](SkillsTest& t, eng::Ref<PlayerController>, eng::vec3 at) {
             auto& o = static_cast<Dealers&>(t).Make("Bat");
             // Puts the bat at (0, 1, 1), 1 m short of the target. The margin is small, as its
             // reach is 1.5 m.
             o.transform().SetPosition(at + eng::vec3(0.f, 0.f, -1.f));
             // The bat also passes over colliders on its own layer, so it needs one that the
             // target does not share.
             o.SetLayer(20);
             o.AddComponent<Bonk>()->DealingDamage();
         },
         {"UltimateEnemy.TakeDamageByHit:10", "UltimateBazookaEnemy.TakeDamageByHit:10", "npc.TakeDamageByHit:10",
          "BossScript.TakeDamageByHit:10", "HatBoss.TakeDamageByHit:10", "SniperFinger.TakeDamage:10",
          "MotocierraBoss.TakeDamageByHit:10", "SuSController.TakeDamageByHit:10", "SusControllerFaseDos.TakeDamageByHit:10",
          "WheelChairBoss.TakeDamageByHit:10", "Mouse.SpawnBloodFX", "PlayerController.TakeDamage:10 dir",
          "FakePlayer.TakeDamage:10 bot dir"}},
        {"Projectile",
         [](SkillsTest& t, eng::Ref<PlayerController>, eng::vec3 at) {
             auto& o = static_cast<Dealers&>(t).Make("Disc");
             o.transform().SetPosition(at + eng::vec3(0.f, 0.f, -0.5f));
             o.SetLayer(20);
             // Unlike the other rows, nothing is called to deal damage here. The component is only
             // added and set up, and the hit comes from the Step that the test body runs
             // afterwards.
             auto shot = o.AddComponent<SombreroHectorLanza>();
             shot->IsChainSawProjectile = true;
         },
         {"PoliScriptSombrero.TakeDamageByHat:17", "BazookaEnemySombrero.TakeDamageByHat:17", "PoliScriptMedikit.TakeDamageByHat:17",
          "PoliMedikitSombrero.TakeDamageByHat:17", "SniperFinger.TakeDamage:17", "MotocierraBoss.TakeDamage:17",
          "EnemyChainsaw.TakeDamageByHit:17", "BazookaEnemyMotocierra.TakeDamageByHit:17", "SuSController.TakeDamageByHit:17",
          "SusControllerFaseDos.TakeDamageByHit:17", "WheelChairBoss.TakeDamageByHit:17", "UltimateEnemy.TakeDamageByHit:17",
          "UltimateBazookaEnemy.TakeDamageByHit:17", "npc.TakeDamageByHit:17", "BossScript.TakeDamageByHit:17",
          "HatBoss.TakeDamageByHit:17", "AutoAtaque.TakeDamageByHit:17", "PlayerController.TakeDamage:17",
          "FakePlayer.TakeDamage:17 bot", "Tree.DestroyTree"}},
    };
    return cases;
}

// Takes Dealers as its base rather than SkillsTest, which is what the casts in the table rely on.
class DamageLists : public Dealers, public testing::WithParamInterface<ListCase> {};

// One collider carrying every receiver gets each matching operation once, in the list's order.
TEST_P(DamageLists, CallsEveryMatchingEntryInOrder) {
    const ListCase& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    const eng::vec3 at{0.f, 1.f, 2.f};
    Target(at);
    // The new objects get a frame before the attack, and the log is emptied after it, so that
    // entries written during setup cannot end up in the comparison.
    Step();
    Log().clear();
    c.deal(*this, player, at);
    // The row is recognised by its name. If it is renamed here or in the table alone, the
    // projectile gets no frame to hit in and the log is compared too early.
    if (std::string(c.name) == "Projectile") Step();   // the projectile hits in its frame
    EXPECT_EQ(Log(), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Lists, DamageLists, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A target with two colliders in the blast takes the blast twice; the melee never reaches the first
// form of the final boss nor the level's cars.
TEST_F(Dealers, TwoCollidersOfOneTargetAreTreatedTwice) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto& target = Target({0.f, 1.f, 3.f}, "Target", false);
    auto& part = Make("Arm");
    part.transform().SetParent(&target.transform(), false);
    // The target stands at (0, 1, 3), so the arm is at (0.5, 1, 3), about 3.2 m from the player
    // and far inside the 14 m blast. The count of 1 below is therefore not a matter of reach.
    part.transform().SetLocalPosition({0.5f, 0.f, 0.f});
    part.AddComponent<eng::SphereCollider>()->radius = 0.1f;
    Step();
    Log().clear();
    player->DaniarExplosion(100);
    // the arm's collider finds no receiver on its own object: only the target's collider counts
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "UltimateEnemy.TakeDamageByBombRemoteControl:100"), 1);

    // This second collider sits on the object that holds the receivers. The blast looks for
    // receivers once per collider and does not remember objects already treated, so the same
    // soldier is now hit twice.
    target.AddComponent<eng::SphereCollider>()->center = {0.f, 0.3f, 0.f};
    Step();
    // Drops the hit of the first blast, so the 2 below comes from the second one alone.
    Log().clear();
    player->DaniarExplosion(100);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "UltimateEnemy.TakeDamageByBombRemoteControl:100"), 2);
}

// The melee effect goes at a boss's impact point when the boss has one set, else at the collider it hit;
// the receivers without that rule never look for one.
struct ImpactCase : testsupport::NamedCase {
    eng::ObjectRef* (*receiver)(eng::GameObject&);   // adds it idle; its ImpactPos, if it has that field
    // Whether the test fills in the field. It may be true only for receivers that have an
    // ImpactPos.
    bool impactSet;
    bool atImpact;
};

// One template serves both kinds of receiver. For a type without the field, the requires test is
// false and the branch that names it is discarded, so it still compiles and gives null. The
// returned pointer refers into the component and is good only while that component lives.
template <class T> eng::ObjectRef* IdleWithImpactPos(eng::GameObject& o) {
    auto c = Idle<T>(o);
    if constexpr (requires { c->ImpactPos; }) return &c->ImpactPos;
    else return nullptr;
}

class MeleeEffect : public Dealers, public testing::WithParamInterface<ImpactCase> {};

TEST_P(MeleeEffect, GoesAtTheImpactPointOfTheBossesThatHaveOne) {
    const ImpactCase& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    // The prefab's name is what the lookup after the hit searches for, so the two must stay the
    // same.
    player->ImpactFX = enemytest::MakePrefab("Spark", eng::Json::parse(R"({"name": "Spark"})"));
    auto& target = Make("Target");
    target.transform().SetPosition({0.f, 0.f, 2.f});
    target.AddComponent<eng::SphereCollider>()->radius = 0.1f;
    auto& impact = Make("Impact", &target.transform());
    // With the target at (0, 0, 2) the impact point lies at (0, 1.5, 2.5), about 1.6 m from the
    // collider. The two possible places are thus far apart compared with the 1e-4 tolerance.
    impact.transform().SetLocalPosition({0.f, 1.5f, 0.5f});
    eng::ObjectRef* impactPos = c.receiver(target);
    if (c.impactSet) {
        // Stops a row that asks for an impact point on a receiver without the field, before the
        // null pointer is written through.
        ASSERT_NE(impactPos, nullptr);
        *impactPos = impact.Self();
    }
    Step();
    player->NormalAttackDealingDamage();
    eng::ObjectRef spark = world.Find("Spark");
    ASSERT_TRUE(spark) << "the hit made its effect";
    const eng::vec3 expected = c.atImpact ? impact.transform().Position() : target.transform().Position();
    EXPECT_LT(glm::distance(spark->transform().Position(), expected), 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Receivers, MeleeEffect, testing::Values(
    ImpactCase{"HatBossAtItsImpactPoint", &IdleWithImpactPos<HatBoss>, true, true},
    ImpactCase{"HatBossWithoutOneAtTheCollider", &IdleWithImpactPos<HatBoss>, false, false},
    ImpactCase{"MotocierraBossAtItsImpactPoint", &IdleWithImpactPos<MotocierraBoss>, true, true},
    ImpactCase{"WheelChairBossAtItsImpactPoint", &IdleWithImpactPos<WheelChairBoss>, true, true},
    ImpactCase{"WheelChairBossWithoutOneAtTheCollider", &IdleWithImpactPos<WheelChairBoss>, false, false},
    ImpactCase{"SoldierAtTheCollider", &IdleWithImpactPos<UltimateEnemy>, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase : testsupport::NamedCase {
    // Distance from the dealer, in metres, at which the nearest point of a target should stop
    // being hit.
    float radius;
    // Receives Dealers directly, so these lambdas need no cast, unlike those of ListCase.
    std::function<void(Dealers&, eng::Ref<PlayerController>)> deal;
};

class Reach : public Dealers, public testing::WithParamInterface<RangeCase> {};

TEST_P(Reach, HitsInsideTheRadiusOnly) {
    const auto& c = GetParam();
    // One round just inside and one just outside, which pins each radius to within 0.3 m.
    for (float offset : {-0.3f, 0.3f}) {
        auto player = SpawnPlayer({0.f, 0.f, 0.f});
        // For the melee radius of 7 the centres are at 6.8 and 7.4, so the nearest surface points
        // are at 6.7 and 7.3, which is 0.3 m to either side of the limit.
        auto& target = Target({0.f, 0.f, c.radius + offset + 0.1f});   // the target's sphere has radius 0.1
        Step();
        Log().clear();
        c.deal(*this, player);
        EXPECT_EQ(!Log().empty(), offset < 0.f) << c.name << " at offset " << offset;
        // The next round spawns its own pair. A target left over from the inside round would still
        // be hit and would fail the outside one.
        world.Destroy(eng::ObjectRef(&target));
        world.Destroy(player->Object());
        Step();
    }
}
INSTANTIATE_TEST_SUITE_P(Radii, Reach, testing::Values(
    RangeCase{"Melee", 7.f, [](Dealers&, eng::Ref<PlayerController> p) { p->NormalAttackDealingDamage(); }},
    RangeCase{"Fart", 10.f, [](Dealers&, eng::Ref<PlayerController> p) { p->StunearConPedo(); }},
    RangeCase{"ChainsawSweep", 9.5f, [](Dealers&, eng::Ref<PlayerController> p) { p->MatarMotocierra(); }},
    RangeCase{"BombRemote", 14.f, [](Dealers&, eng::Ref<PlayerController> p) { p->DaniarExplosion(1); }},
    RangeCase{"ThrownBomb", 14.f, [](Dealers& t, eng::Ref<PlayerController>) {
        auto& o = t.Make("Bomb");
        o.SetLayer(20);
        // The amount does not matter here, since the test asks only whether anything was logged.
        o.AddComponent<Bomb>()->DaniarExplosion(1);
    }},
    RangeCase{"Bat", 1.5f, [](Dealers& t, eng::Ref<PlayerController>) {
        auto& o = t.Make("Bat");
        o.SetLayer(20);
        o.AddComponent<Bonk>()->DealingDamage();
    }}),
    [](const auto& info) { return std::string(info.param.name); });

struct AmountCase : testsupport::NamedCase {
    bool pvp;
    float dameBonus;
    int hitsBefore;          // accepted attacks before the damage event of the last one
    // Compared as text, so it must be written the way the log prints it: "3", not "3.0".
    const char* expected;    // what the melee soldier receives
};
class MeleeDamage : public Dealers, public testing::WithParamInterface<AmountCase> {};

// With the 3 of the Melee list as base, the story row fits 3 x 1.5 = 4.5 and the arena rows 3 x
// 0.5 = 1.5. The third arena hit gives 3, twice the others, and the fourth is back at 1.5, so the
// combo is three hits long.
TEST_P(MeleeDamage, FollowsModeAndComboHit) {
    const auto& c = GetParam();
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->IsPVP = c.pvp;
    player->DameBonus = c.dameBonus;
    player->UIACD = 0.f;
    Target({0.f, 1.f, 2.f});
    Step();
    for (int i = 0; i < c.hitsBefore; ++i) {
        // Puts the cooldown behind the player before each attack. A refused attack would not
        // advance the combo, and hitsBefore would no longer match the hit being measured.
        player->UIATimer = -0.01f;
        player->NormalAttack();
    }
    Log().clear();
    player->NormalAttackDealingDamage();
    // Must be an ASSERT, because front() on an empty log is undefined. The soldier is the first
    // receiver in the melee's order, so the front entry is the soldier's.
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), std::string("UltimateEnemy.TakeDamageByHit:") + c.expected);
}
INSTANTIATE_TEST_SUITE_P(Modes, MeleeDamage, testing::Values(
    AmountCase{"Story", false, 1.5f, 1, "4.5"},
    AmountCase{"ArenaFirst", true, 0.5f, 1, "1.5"},
    AmountCase{"ArenaSecond", true, 0.5f, 2, "1.5"},
    AmountCase{"ArenaThird", true, 0.5f, 3, "3"},
    AmountCase{"ArenaFourthIsFirstAgain", true, 0.5f, 4, "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arena remote uses its arena damage; the second and third remotes always the story one. Int
// receivers get the damage truncated, the float sniper gets it whole.
TEST_F(Dealers, RemoteDamageByModeAndCopy) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Target({0.f, 1.f, 3.f});
    Step();
    player->IsPVP = true;
    // Both remotes start ready. Neither timer is set again, which is why the repeated second
    // remote further down is refused.
    player->bombRemoteControllerTimer = player->bombRemoteControllerTimer2 = -0.01f;
    Log().clear();
    player->BombRemoteControlSkill();
    EXPECT_EQ(Log().front(), "UltimateEnemy.TakeDamageByBombRemoteControl:4");
    Log().clear();
    // The arena mode is still on, yet this one deals the story's 100 where the first dealt 4.
    player->BombRemoteControlSkill2();
    EXPECT_EQ(Log().front(), "UltimateEnemy.TakeDamageByBombRemoteControl:100");
    Log().clear();
    player->BombRemoteControlSkill2();   // its own cooldown now runs
    EXPECT_TRUE(Log().empty());

    Log().clear();
    // A fractional amount shows whether the value was truncated on its way. The sniper is not
    // first in the melee's order, so the log is searched instead of reading its front.
    player->UIADamage = 2.75f;
    player->IsPVP = false;
    player->NormalAttackDealingDamage();
    EXPECT_NE(std::find(Log().begin(), Log().end(), "SniperFinger.TakeDamage:2.75"), Log().end());
}

// The whack-a-mole target scores only while it is up; the bat skips its own layer and off-mask layers.
TEST_F(Dealers, BatFiltersAndWhackAMole) {
    // Layer names are global state, which is why the test resets them at its end.
    eng::Layers::SetName(8, "Team1");
    eng::Layers::SetName(9, "Enemy");
    auto& target = Target({0.f, 0.f, 1.f});
    target.SetLayer(9);
    auto& bat = Make("Bat");
    auto bonk = bat.AddComponent<Bonk>();
    bat.SetLayer(8);
    int points = 0;
    auto sub = bonk->OnHitEnemy.Subscribe([&] { ++points; });
    Step();

    // The rows in turn: target up, hit and scored; target hidden, still hit but without a point; a
    // mask with only bit 3 set, which leaves out the target's layer 9; and a bat on layer 9
    // itself, which skips the target. A mask of -1 has every bit set.
    struct Case { bool hiding; int mask; int batLayer; bool hit; int points; };
    for (const Case& c : {Case{false, -1, 8, true, 1}, Case{true, -1, 8, true, 0}, Case{false, 1 << 3, 8, false, 0},
                          Case{false, -1, 9, false, 0}}) {
        points = 0;
        Log().clear();
        // The same target and bat serve all rows, so each round sets all three inputs again and
        // inherits nothing from the one before.
        target.GetComponent<Mouse>()->isHiding = c.hiding;
        bonk->EnemyLayer = c.mask;
        bat.SetLayer(c.batLayer);
        bonk->DealingDamage();
        EXPECT_EQ(!Log().empty(), c.hit);
        EXPECT_EQ(points, c.points);
        const bool blood = std::find(Log().begin(), Log().end(), "Mouse.SpawnBloodFX") != Log().end();
        EXPECT_EQ(blood, c.points == 1);
        if (c.hit) {
            // From layer 8 the hit is logged as coming from a player, whereas the bat on layer 20
            // in the Bat row is logged as a bot.
            EXPECT_EQ(Log().back(), "FakePlayer.TakeDamage:10 player dir");
        }
    }
    // Reached because the checks above are all EXPECTs. A failing ASSERT would return early and
    // leave the layer names to later tests.
    eng::Layers::Reset();
}

} // namespace
} // namespace skillstest
