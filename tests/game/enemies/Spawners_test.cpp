// Spawners of both kinds: one after another on the lethal hit, the shrinking timer and its floor, the
// stop, the values handed to their soldiers, and the wake-up chains of posted soldiers.
#include <gtest/gtest.h>

#include <map>

#include "SpawnerFixture.h"
#include "engine/ui/Text.h"
#include "game/enemies/SpawnerBazooka19.h"
#include "game/enemies/SpawnerSurvival19.h"
#include "game/enemies/SurviveCartel.h"
#include "support/NamedCase.h"

namespace enemytest {
namespace {

constexpr double kFirstFrame = 1.0 / 60.0;   // s of game time at the end of the first frame

// What differs between the twins, for the tests that run on both.
template <class S> struct Kind;
// The general template is only declared, so a spawner type without its own specialisation fails to
// compile.
template <> struct Kind<spawnerBazooka> {
    using Soldier = UltimateBazookaEnemy;
    // Whether StopSpawning also removes the soldiers that are already in the world.
    static constexpr bool kTakesSoldiersAlong = true;
    static eng::Ref<Soldier>& Current(spawnerBazooka& s) { return s.currentUltimateBazookaEnemy; }
    static void SpawnOne(spawnerBazooka& s) { s.SpawnBazookaEnemy(); }
    static void DropTemplates(spawnerBazooka& s) { s.UltimateBazookaEnemyPrefab = {}; }
    static void DropPoints(spawnerBazooka& s) { s.SpawnPointArray.clear(); }
};
template <> struct Kind<SpawnerEnemy> {
    using Soldier = UltimateEnemy;
    static constexpr bool kTakesSoldiersAlong = false;
    static eng::Ref<Soldier>& Current(SpawnerEnemy& s) { return s.currentUltimateEnemy; }
    static void SpawnOne(SpawnerEnemy& s) { s.SpawnEnemy(); }
    // Leaves one entry that holds no template rather than an empty list, so the spawner has to
    // look at the entry itself.
    static void DropTemplates(SpawnerEnemy& s) { s.UltimateEnemyPrefabArray = {nullptr}; }
    static void DropPoints(SpawnerEnemy& s) { s.SpawnPoint = {}; }
};

// Runs each test once per spawner type. The base class depends on S, so the tests have to reach
// inherited members through this->.
template <class S> class BothSpawners : public SpawnerTest {
protected:
    using K = Kind<S>;
    eng::Ref<S> Spawner(int maxNumber, bool byTime) {
        // The two helpers return different handle types, so the branch not taken has to be dropped
        // at compile time.
        if constexpr (std::is_same_v<S, spawnerBazooka>) return BazookaSpawner(maxNumber, byTime);
        else return MeleeSpawner(maxNumber, byTime);
    }
};
// Gives the typed tests readable names in place of bare indices.
struct KindNames {
    template <class S> static std::string GetName(int) {
        return std::is_same_v<S, spawnerBazooka> ? "spawnerBazooka" : "SpawnerEnemy";
    }
};
using SpawnerKinds = testing::Types<spawnerBazooka, SpawnerEnemy>;
TYPED_TEST_SUITE(BothSpawners, SpawnerKinds, KindNames);

// Three enemies without a timer. The first two show that the next enemy follows on health, not on
// the body's removal; the last shows that HadBeenCleared does wait for the body.
TYPED_TEST(BothSpawners, NextComesOnTheLethalHitAndClearedWaitsForTheLastBody) {
    using K = typename TestFixture::K;
    auto s = this->Spawner(3, false);
    this->Step();
    ASSERT_EQ(s->spawnedNumber, 1) << "the first enemy comes on the first frame";
    auto first = K::Current(*s);
    ASSERT_TRUE(first);
    // Ten frames with the first enemy alive must bring no second one.
    this->Step(10);
    EXPECT_EQ(s->spawnedNumber, 1);

    first->Health = 0.f;   // dying: its body is still there
    this->Step();
    EXPECT_EQ(s->spawnedNumber, 2) << "a dying enemy is followed at once";
    EXPECT_TRUE(first);
    auto second = K::Current(*s);
    EXPECT_NE(second.Id(), first.Id());

    // This time the health falls through the real damage path; the third of three enemies then
    // also ends the spawning.
    second->TakeDamage(1000);
    this->Step();
    EXPECT_EQ(s->spawnedNumber, 3) << "the frame of the lethal hit";
    EXPECT_TRUE(s->DoneSpawning);
    auto third = K::Current(*s);

    // The spawner is done but not cleared while this body remains, and it must not send a fourth
    // enemy.
    third->Health = 0.f;
    this->Step(10);
    EXPECT_FALSE(s->HadBeenCleared) << "the last one is dying, not gone";
    EXPECT_EQ(s->spawnedNumber, 3);

    this->world.Destroy(third->Object());
    this->Step();
    // Whatever takes the freed slots, the spawner's handle to the last enemy reads as gone.
    for (int i = 0; i < 4; ++i) this->Make("Newcomer").template AddComponent<typename K::Soldier>();
    this->Step();
    EXPECT_TRUE(s->HadBeenCleared);
}

// The first spawn comes before the count is looked at, so 0 behaves like 1: one enemy, then done,
// and cleared once it is dead.
TYPED_TEST(BothSpawners, ACountOfZeroOrOneIsDoneWithItsOnlyEnemy) {
    using K = typename TestFixture::K;
    auto none = this->Spawner(0, false);
    auto one = this->Spawner(1, false);
    this->Step();
    for (auto* s : {none.Get(), one.Get()}) {
        EXPECT_EQ(s->spawnedNumber, 1) << "the first frame spawns whatever the count";
        EXPECT_TRUE(s->DoneSpawning);
        K::Current(*s)->TakeDamage(1000);
    }
    this->Step(2);
    EXPECT_TRUE(none->HadBeenCleared);
    EXPECT_TRUE(one->HadBeenCleared);
    // Still one each, so neither death was answered with a replacement.
    EXPECT_EQ(none->spawnedNumber + one->spawnedNumber, 2);
}

TYPED_TEST(BothSpawners, StopSpawningEndsTheWaveAndOnlyTheBazookaTakesItsSoldiersAlong) {
    using K = typename TestFixture::K;
    auto s = this->Spawner(10, true);
    s->SpawnInterval = true;
    s->SpawnDelay = 0.5f;
    // Equal to the delay, so the interval stays at 0.5 s instead of shrinking. Spawns then come at
    // about 0, 0.5 and 1.0 s, which makes three within 1.2 s.
    s->MinSpawnDelay = 0.5f;
    this->StepSeconds(1.2f);
    ASSERT_EQ(s->spawnedNumber, 3);
    // The handles are collected before the stop, since StopSpawning empties the spawner's own
    // list.
    const auto soldiers = this->world.template FindObjectsOfType<typename K::Soldier>();
    ASSERT_EQ(soldiers.size(), 3u);

    s->StopSpawning();
    EXPECT_TRUE(s->spawnedEnemies.empty());
    EXPECT_FALSE(K::Current(*s));
    this->Step();
    // After the stop the bazooka's soldiers are gone, while the melee ones are still in the world.
    for (auto& soldier : soldiers) EXPECT_EQ(bool(soldier), !K::kTakesSoldiersAlong);
    // Long enough for about six more intervals of 0.5 s, none of which may spawn.
    this->StepSeconds(3.f);
    EXPECT_EQ(s->spawnedNumber, 3);

    // Removes the melee soldiers left over, so that no living enemy can be the reason why cleared
    // stays false.
    for (auto& soldier : soldiers)
        if (soldier) this->world.Destroy(soldier->Object());
    this->Step(3);
    EXPECT_FALSE(s->HadBeenCleared) << "a stopped spawner never reports cleared";
}

// Tries each missing field with and without the timer, each time with a fresh spawner and a fresh
// log.
TYPED_TEST(BothSpawners, WithoutTemplateOrSpawnPointItLogsOnceAndSpawnsNothing) {
    using K = typename TestFixture::K;
    for (auto drop : {&K::DropTemplates, &K::DropPoints}) {
        for (bool byTime : {false, true}) {
            eng::LogCapture log;
            auto s = this->Spawner(3, byTime);
            // Dropped before the first frame, so the spawner never has a complete setup.
            drop(*s);
            // Longer than the first timed delay of 5 s, so a timed spawner that kept trying would
            // show up as a second message.
            this->StepSeconds(6.f);
            K::SpawnOne(*s);   // a level script asking again
            EXPECT_EQ(s->spawnedNumber, 0);
            EXPECT_EQ(log.Count("spawns nothing"), 1);
            EXPECT_TRUE(s->DoneSpawning);
            // Broken, it has nothing left to send: it does not hold a survival level open for ever.
            EXPECT_EQ(s->HadBeenCleared, !byTime);
            // Without this the broken spawners of earlier rounds would run on into the next one.
            this->world.Destroy(s->Object());
        }
    }
    EXPECT_TRUE(this->world.template FindObjectsOfType<typename K::Soldier>().empty());
}

struct DelayCase : testsupport::NamedCase {
    bool bazooka;
    std::vector<double> intervals;   // s between consecutive spawns
};
class DelaySeries : public SpawnerTest, public testing::WithParamInterface<DelayCase> {};

// Records when each enemy comes and checks the gaps between them, not the absolute times.
TEST_P(DelaySeries, ShrinksBy0Point4DownToItsFloor) {
    const auto& c = GetParam();
    // There is one more enemy than there are gaps: 13 intervals need 14 spawns.
    const int count = int(c.intervals.size()) + 1;
    std::vector<double> times;
    if (c.bazooka) {
        // The listed intervals add up to about 35 s, so some 10 s remain in which a spawn beyond
        // the count would be noticed.
        times = SpawnTimes(BazookaSpawner(count, true), 45.f);
    } else {
        auto s = MeleeSpawner(count, true);
        // Without this flag the timed melee spawner stops after one delayed spawn, as
        // TimedWithoutInterval shows.
        s->SpawnInterval = true;
        times = SpawnTimes(s, 45.f);
    }
    ASSERT_EQ(times.size(), size_t(count)) << "and none after the count is reached";
    EXPECT_NEAR(times[0], kFrame, 1e-6) << "the first one at once";
    // Spawns can only fall on whole frames, so a gap may be off by about one frame; 1.5 frames
    // allow for that and still catch a wrong step of 0.4 s.
    for (size_t i = 0; i < c.intervals.size(); ++i)
        EXPECT_NEAR(times[i + 1] - times[i], c.intervals[i], 1.5 * kFrame) << "interval " << i;
}

// The bazooka goes from 1.4 to 1.0 and stays there. The melee spawner also reaches 1.0, but the
// next step would give 0.6, which is raised to its floor of 0.8.
INSTANTIATE_TEST_SUITE_P(Timed, DelaySeries, testing::Values(
    DelayCase{"BazookaFloorsAtOne", true, {5, 4.6, 4.2, 3.8, 3.4, 3.0, 2.6, 2.2, 1.8, 1.4, 1.0, 1.0, 1.0}},
    DelayCase{"MeleeFloorsAtPoint8", false, {5, 4.6, 4.2, 3.8, 3.4, 3.0, 2.6, 2.2, 1.8, 1.4, 1.0, 0.8, 0.8}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SingleShotCase : testsupport::NamedCase {
    bool delayBeforeSpawn;
    std::vector<double> times;
};
class TimedWithoutInterval : public SpawnerTest, public testing::WithParamInterface<SingleShotCase> {};

// The count allows five enemies, yet without repeating intervals the timer fires once and the
// spawner then reports itself done.
TEST_P(TimedWithoutInterval, SpawnsOnceMoreAfterTheDelayThenStops) {
    const auto& c = GetParam();
    auto s = MeleeSpawner(5, true);
    s->DelayBeforeSpawn = c.delayBeforeSpawn;
    const auto times = SpawnTimes(s, 15.f);
    ASSERT_EQ(times.size(), c.times.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1.5 * kFrame);
    EXPECT_TRUE(s->DoneSpawning);
    // Nobody kills these soldiers, so the wave is over but not cleared.
    EXPECT_FALSE(s->HadBeenCleared);
}

// DelayBeforeSpawn leaves out the enemy of the first frame, so only the one after the 5 s delay
// remains.
INSTANTIATE_TEST_SUITE_P(Melee, TimedWithoutInterval, testing::Values(
    SingleShotCase{"AtOnceAndAfterTheDelay", false, {kFirstFrame, kFirstFrame + 5.0}},
    SingleShotCase{"OnlyAfterTheDelay", true, {5.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the spawn methods directly, and no frame runs during the first loop, so each enemy counted
// there comes from an explicit call. A MaxNumber of 0 does not limit such calls.
TEST_F(SpawnerTest, SoldiersComeWithTheSpawnersValuesAtTheirPoints) {
    auto player = SpawnPlayer({0.f, 0.f, -8.f});
    auto playerTransform = player->transform().Self<eng::Transform>();

    auto bazooka = BazookaSpawner(0, true);
    bazooka->playerController = playerTransform;
    bazooka->SpawnerHP = 35;
    // One point is turned so that a soldier who took over its rotation would fail the angle check.
    bazooka->SpawnPointArray[0]->SetRotation(eng::math::FromEuler({0.f, 45.f, 0.f}));
    // A third point, the only one at z = 12, so the later loop can recognise it by z alone.
    auto spare = Point({0.f, 0.f, 12.f}, "Spare");
    bazooka->SpawnPointArray.push_back(spare);

    auto melee = MeleeSpawner(0, true);
    melee->playerController = playerTransform;
    melee->SpawnerHP = 40;
    melee->SpawnerDMG = 9;

    // Keyed by rounded coordinates, so that tiny differences in position do not count as separate
    // points.
    std::map<std::pair<int, int>, int> atPoint;
    for (int i = 0; i < 30; ++i) {
        bazooka->SpawnBazookaEnemy();
        auto soldier = bazooka->currentUltimateBazookaEnemy;
        ASSERT_TRUE(soldier);
        EXPECT_EQ(soldier->SightRange, 5000.f);
        EXPECT_EQ(soldier->Health, 35.f);
        EXPECT_EQ(soldier->Player.Id(), playerTransform.Id());
        EXPECT_NEAR(eng::math::Angle(soldier->transform().Rotation(), eng::quat(1, 0, 0, 0)), 0.f, 1e-3f)
            << "unrotated, whatever its point's turn";
        const eng::vec3 p = soldier->transform().Position();
        ++atPoint[{int(std::lround(p.x)), int(std::lround(p.z))}];
    }
    EXPECT_EQ(atPoint.size(), 3u) << "every point is drawn";
    EXPECT_EQ(bazooka->spawnedNumber, 30);
    EXPECT_EQ(bazooka->spawnedEnemies.size(), 30u);

    // The array still holds the handle to this point, now empty, so the spawner has to skip it
    // when drawing.
    world.Destroy(spare->gameObject().Self());
    Step();
    for (int i = 0; i < 10; ++i) {
        bazooka->SpawnBazookaEnemy();
        EXPECT_NE(std::lround(bazooka->currentUltimateBazookaEnemy->transform().Position().z), 12)
            << "a point that is gone is never drawn";
    }

    std::map<std::string, int> byTemplate;
    for (int i = 0; i < 20; ++i) {
        melee->SpawnEnemy();
        auto soldier = melee->currentUltimateEnemy;
        ASSERT_TRUE(soldier);
        EXPECT_EQ(soldier->SightRange, 5000.f);
        EXPECT_EQ(soldier->Health, 40.f);
        EXPECT_EQ(soldier->Damage, 9.f);
        EXPECT_EQ(soldier->Player.Id(), playerTransform.Id());
        // Euler angles are read back as positive here: -90 + 360 = 270.
        EXPECT_NEAR(soldier->transform().EulerAngles().y, 270.f, 1e-2f) << "turned -90 degrees";
        EXPECT_NEAR(glm::distance(soldier->transform().Position(), eng::vec3(0.f, 0.f, 8.f)), 0.f, 1e-4f);
        // The instances carry their template's name, which tells MeleeA from MeleeB.
        ++byTemplate[soldier->gameObject().Name()];
    }
    EXPECT_EQ(byTemplate.size(), 2u) << "both templates are drawn";
}

// ------------------------------------------------------------------------------- wake-up chains

template <class C> class WakeUpChains : public EnemyTest {};
struct ChainNames {
    template <class C> static std::string GetName(int) {
        return std::is_same_v<C, SpawnerBazooka19> ? "SpawnerBazooka19" : "SpawnerSurvival19";
    }
};
using ChainKinds = testing::Types<SpawnerBazooka19, SpawnerSurvival19>;
TYPED_TEST_SUITE(WakeUpChains, ChainKinds, ChainNames);

// Thirteen posted soldiers in a row; killing some of them in and out of order shows that each link
// depends only on the soldier just before it.
TYPED_TEST(WakeUpChains, EachDeathWakesTheNextInTheRow) {
    using Soldier = std::conditional_t<std::is_same_v<TypeParam, SpawnerBazooka19>, UltimateBazookaEnemy, UltimateEnemy>;
    auto& chainObject = this->Make("Chain");
    // Inactive until all object fields are set, so that the chain starts with its full row.
    chainObject.SetActive(false);
    auto chain = chainObject.template AddComponent<TypeParam>();
    std::vector<eng::Ref<Soldier>> soldiers;
    const eng::TypeInfo* type = eng::TypeRegistry::Global().template Find<TypeParam>();
    // So the bazooka chain's row runs from obj to obj12 and the survival chain's from obj1 to
    // obj13.
    const int firstNumber = std::is_same_v<TypeParam, SpawnerBazooka19> ? 0 : 1;   // "obj" is the 0th
    for (int k = 0; k < 13; ++k) {
        // 2 m apart, from x = -12 to x = 12, which keeps the whole row on the floor.
        auto s = this->template SpawnSoldier<Soldier>({-12.f + 2.f * float(k), 0.f, 10.f}, {}, "Posted" + std::to_string(k));
        // A short range that differs from the 5000 of a woken soldier, which is how the test tells
        // the two apart.
        s->SightRange = 3.f;
        soldiers.push_back(s);
        // The k-th object field, set by its name the way a scene sets it.
        const int number = firstNumber + k;
        const eng::FieldInfo* field = type->FindField(number == 0 ? "obj" : "obj" + std::to_string(number));
        ASSERT_TRUE(field);
        eng::FieldReadContext ctx;
        // A scene load would look the reference up later; here the callback receives the soldier
        // at once, so the text "x" is never resolved.
        ctx.deferRef = [&](const std::string&, std::function<void(eng::ObjectRef)> set) { set(s->Object()); };
        ASSERT_TRUE(field->read(*chain, eng::Json{{"ref", "x"}}, ctx));
    }
    chainObject.SetActive(true);
    this->Step();
    // One character per soldier in row order: x is gone, W is awake, a dot is still waiting.
    auto sights = [&] {
        std::string out;
        for (auto& s : soldiers) out += !s ? 'x' : s->SightRange == 5000.f ? 'W' : '.';
        return out;
    };
    EXPECT_EQ(sights(), ".............");

    this->world.Destroy(soldiers[0]->Object());
    this->Step(2);
    EXPECT_EQ(sights(), "xW...........");
    // Soldier 5 dies without having been woken and still wakes soldier 6, while 2 to 4 sleep on.
    this->world.Destroy(soldiers[5]->Object());   // one not woken yet
    this->Step(2);
    EXPECT_EQ(sights(), "xW...xW......");
    // Soldier 12 has no successor, so only the death of soldier 1 wakes someone: soldier 2.
    this->world.Destroy(soldiers[12]->Object());  // the last wakes nobody
    this->world.Destroy(soldiers[1]->Object());
    this->Step(2);
    EXPECT_EQ(sights(), "xxW..xW.....x");
}

// The sign starts disabled and must appear in the first frame. The checks then fall two frames
// before and one frame after the 7 s mark, so frame rounding cannot decide the result.
TEST_F(EnemyTest, SurviveSignShowsForSevenSeconds) {
    auto& canvas = Make("Canvas");
    auto sign = Make("Sign", &canvas.transform()).AddComponent<eng::Text>();
    sign->SetEnabled(false);
    Make("Cartel").AddComponent<SurviveCartel>()->cartelSurvive = sign;
    Step();
    EXPECT_TRUE(sign->Enabled());
    StepSeconds(7.f - 3 * kFrame);
    EXPECT_TRUE(sign->Enabled());
    Step(3);
    EXPECT_FALSE(sign->Enabled());
}

} // namespace
} // namespace enemytest
