// The bot's fighting and its decisions: the combo, the kill reward, the loadout, the minigun burst,
// targeting, medkits and their source, and the identity a bot takes.
#include <set>

#include "engine/core/Prefab.h"
#include "engine/platform/Guid.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/arena/MedkitSpawner.h"
#include "game/missions/props/MedikitController.h"
#include "game/player/SombreroHectorLanza.h"
#include "ArenaFixture.h"

using namespace arenatest;

namespace {

// Adds nothing to the fixture but a name for the suite and a base for BotLoadout. The tests set a
// bot's public fields directly, step the world or call a method, and read back health, coins,
// state or spawned objects.
class BotCombat : public ArenaTest {};

// A bot standing at its target attacks on its cooldown, and the model's hit event lands each blow. With
// a combo reset longer than the cooldown the third blow hits twice as hard.
TEST_F(BotCombat, ComboThroughTheAnimationDealsTenTenTwenty) {
    BuildNav();
    auto attacker = SpawnBot({0.f, 0.f, 0.f}, 0, "Attacker");
    auto victim = SpawnBot({0.f, 0.f, 1.5f}, 1, "Victim");
    // A range of 0 keeps the victim from attacking, so no blow of its own can stun or push the
    // attacker and upset the combo.
    victim->attackRange = 0.f;        // it never answers
    victim->hitPushDistance = 0.f;    // and stays within reach
    attacker->comboResetTime = 2.f;
    auto manager = MakeManager({attacker->Object(), victim->Object()}, false);
    std::vector<float> losses;
    auto listening = victim->OnHealthChanged.Subscribe([&](float before, float after) { losses.push_back(before - after); });
    StepSeconds(3.3f);
    // Checked before the entries are indexed: with fewer than three blows the lines below would
    // read past the end of the vector.
    ASSERT_GE(losses.size(), 3u);
    EXPECT_FLOAT_EQ(losses[0], 10.f);
    EXPECT_FLOAT_EQ(losses[1], 10.f);
    EXPECT_FLOAT_EQ(losses[2], 20.f);
    (void)manager;
}

// The last argument of TakeDamage tells whether the human dealt the hit, and only such a kill
// pays. The bot dies at 5 - 10, is hit again while dead, is healed by 50 and dies again at 50 -
// 60. Health stops at 0, and the 100 coins and the kill are counted only the first time.
TEST_F(BotCombat, KillRewardIsPaidOnceEvenAfterAMedkit) {
    auto bot = SpawnBot({0.f, 0.f, 0.f}, 0);
    Step();
    const int before = coins->GetCoin();
    bot->Health = 5.f;
    bot->TakeDamage(10.f, {1.f, 0.f, 0.f}, true);
    EXPECT_EQ(coins->GetCoin(), before + 100);
    EXPECT_EQ(Progress("kills"), 1);
    bot->TakeDamage(10.f, true);
    bot->Heal(50.f);
    bot->TakeDamage(60.f, {1.f, 0.f, 0.f}, true);
    EXPECT_EQ(bot->Health, 0.f);
    EXPECT_EQ(coins->GetCoin(), before + 100) << "one reward per bot";
    EXPECT_EQ(Progress("kills"), 1);

    auto other = SpawnBot({5.f, 0.f, 0.f}, 1);
    other->Health = 5.f;
    other->TakeDamage(30.f, {1.f, 0.f, 0.f}, false);
    EXPECT_EQ(coins->GetCoin(), before + 100) << "a bot's kill pays nothing";
}

struct LoadoutCase {
    const char* name;
    std::vector<std::string> models;
    size_t expected;
    friend std::ostream& operator<<(std::ostream& out, const LoadoutCase& c) { return out << c.name; }
};
class BotLoadout : public BotCombat, public testing::WithParamInterface<LoadoutCase> {};

// The choice is random, so it is repeated over 30 seeds and collected in chosenEver. The clock
// must never turn up, and each of the other models must turn up at least once.
TEST_P(BotLoadout, ThreePiecesNeverTheClock) {
    const LoadoutCase& c = GetParam();
    std::set<std::string> chosenEver;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        eng::Random::Seed(seed);
        auto bot = SpawnBot({0.f, 0.f, 0.f}, 0);
        for (auto& name : c.models) bot->EquipmentModelList.push_back(Make(name, &bot->transform()).Self());
        bot->UpdateEquipment();
        EXPECT_EQ(bot->unlockedEquipmentList.size(), c.expected);
        for (auto& name : bot->unlockedEquipmentList) {
            EXPECT_NE(name, "Clock");
            chosenEver.insert(name);
            EXPECT_TRUE(world.Find(name)->ActiveSelf()) << name << " is shown";
        }
        EXPECT_FALSE(bot->equipClock);
        // The bot goes before the next seed makes another with models of the same names, because
        // world.Find(name) above must find the model of the current bot.
        world.Destroy(bot->Object());
        Step();
    }
    EXPECT_EQ(chosenEver.count("Clock"), 0u);
    // The expected number is the list without the clock: 9 - 1 = 8 for AllNine and 3 - 1 = 2 for
    // the short list.
    EXPECT_EQ(chosenEver.size(), std::min<size_t>(c.models.size() - (std::count(c.models.begin(), c.models.end(), "Clock") ? 1 : 0), 8));
}

// With only two models besides the clock the loadout has two pieces: the missing third is neither
// filled with the clock nor with a repeat.
INSTANTIATE_TEST_SUITE_P(Cases, BotLoadout, testing::Values(
    LoadoutCase{"AllNine", {"Baseball bat", "Pistol", "Jetpack", "Bomb", "Minigun", "Chainsaw", "Bomb remote control", "Bladed Hat", "Clock"}, 3},
    LoadoutCase{"ThreeWithTheClock", {"Pistol", "Clock", "Bomb"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Bullets of the minigun at a target 40 m away: 30, 0.2 s apart, then the cooldown; none at 60 m.
TEST_F(BotCombat, MinigunBurstIsThirtyShotsWithinFiftyMetres) {
    auto bullet = std::make_shared<eng::PrefabData>();
    bullet->name = "Bullet";
    // A lifetime of 100 s outlasts the test, so the bullets still in the world at the end are all
    // that were fired and can simply be counted.
    bullet->object = eng::Json::parse(R"({"name": "Bullet", "components": [{"type": "SombreroHectorLanza", "fields": {"lifeTime": 100}}]})");
    for (float distance : {40.f, 60.f}) {
        auto bot = SpawnBot({0.f, 0.f, -20.f}, 0);
        auto& goal = Make("Goal");
        goal.transform().SetPosition({0.f, 0.f, -20.f + distance});
        bot->target = goal.transform().Self<eng::Transform>();
        bot->equipMinigun = true;
        bot->MinigunBullet = bullet;
        bot->MinigunCD = 5.f;
        bot->MinigunCheckCD = 1.f;
        // The range is above both distances, so it cannot be the reason why nothing is fired at 60
        // m.
        bot->MinigunBulletRange = 100.f;
        Step();
        // A timer below zero is due, so the burst need not wait for a cooldown. Thirty shots have
        // 29 gaps of 0.2 s, or 5.8 s, and the rest of the 7 s is too short for the 5 s cooldown to
        // pass.
        bot->minigunTimer = -1.f;
        StepSeconds(7.f);
        const size_t shots = world.FindObjectsOfType<SombreroHectorLanza>().size();
        if (distance < 50.f) {
            EXPECT_EQ(shots, 30u) << "one burst, then the cooldown";
            EXPECT_GE(bot->minigunTimer, 0.f);
        } else {
            EXPECT_EQ(shots, 0u);
        }
        for (auto& s : world.FindObjectsOfType<SombreroHectorLanza>()) world.Destroy(s->Object());
        world.Destroy(bot->Object());
        world.Destroy(goal.Self());
        Step();
    }
}

// Both candidates are 5 m away. B was spawned later and has the higher slot but comes first in the
// manager's list, so the tie is settled by list order and not by spawn order. Moving A to 4 m
// makes the distance decide.
TEST_F(BotCombat, NearestTargetWithTheEarlierOnATie) {
    auto bot = SpawnBot({0.f, 0.f, 0.f}, 0);
    auto a = SpawnBot({5.f, 0.f, 0.f}, 1, "A");
    auto b = SpawnBot({-5.f, 0.f, 0.f}, 2, "B");
    auto manager = MakeManager({bot->Object(), b->Object(), a->Object()}, false);
    bot->FindClosestTarget();
    ASSERT_TRUE(bot->target);
    EXPECT_EQ(&bot->target->gameObject(), &b->gameObject()) << "the earlier entry wins a tie";
    EXPECT_EQ(bot->currentState, FakePlayer::State::FollowTarget);
    a->transform().SetPosition({4.f, 0.f, 0.f});
    bot->FindClosestTarget();
    EXPECT_EQ(&bot->target->gameObject(), &a->gameObject());
    (void)manager;
}

eng::Prefab MedkitTemplate() {
    auto p = std::make_shared<eng::PrefabData>();
    p->name = "Medkit";
    p->object = eng::Json::parse(R"({"name": "Medkit", "tag": "Pickup", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 1, 1], "center": [0, 0.5, 0]}},
        {"type": "MedikitController"}]})");
    return p;
}

// Below 70 health a bot fetches the nearest medkit; at exactly 70 it does not.
TEST_F(BotCombat, SeeksAMedkitOnlyBelowSeventy) {
    BuildNav();
    auto& spawnerObject = Make("Spawner");
    auto spawner = spawnerObject.AddComponent<MedkitSpawner>();
    // An interval this long keeps the spawner from adding medkits during the test, so the one
    // placed by hand is the only one to seek.
    spawner->MedkitSpawnInterval = 1e6f;
    eng::ObjectRef medkit = world.Instantiate(MedkitTemplate(), {6.f, 0.f, 0.f}, eng::quat(1, 0, 0, 0));
    spawner->AddMedikit({medkit->GetComponent<MedikitController>()});
    auto bot = SpawnBot({-6.f, 0.f, 0.f}, 0);
    auto rival = SpawnBot({-6.f, 0.f, 10.f}, 1);
    // The rival is needed as a target to hunt, but it is stunned for the whole test so that it
    // cannot come over and change the bot's health.
    rival->ApplyStun(1e6f, StunType::Normal);
    auto manager = MakeManager({bot->Object(), rival->Object()}, false);
    bot->Health = 70.f;
    Step(3);
    EXPECT_EQ(bot->currentState, FakePlayer::State::FollowTarget);
    bot->Health = 69.9f;
    Step();
    EXPECT_EQ(bot->currentState, FakePlayer::State::SeekMedkit);
    // The medkit is 12 m away and must be reached within 8 s. The reference goes empty when the
    // medkit is consumed, which is the sign waited for.
    ASSERT_TRUE(StepUntil([&] { return !medkit; }, 8.f)) << "it walks to the medkit and takes it";
    EXPECT_NEAR(bot->Health, 100.f, 1e-3f);
    Step(2);
    EXPECT_EQ(bot->currentState, FakePlayer::State::FollowTarget) << "healed, it hunts again";
    (void)manager;
}

// The source drops its medkits on the mesh where the floor reaches, never on an island, never two in
// one place, and stops while enough lie about.
TEST_F(BotCombat, SpawnedMedkitsAreReachableAndNeverPileUp) {
    Box({2.f, 1.f, 0.f}, {3.f, 2.f, 3.f});   // a block whose top is walkable but cut off
    BuildNav();
    auto& spawnerObject = Make("Spawner");
    spawnerObject.transform().SetPosition({0.f, 0.f, 0.f});
    auto spawner = spawnerObject.AddComponent<MedkitSpawner>();
    spawner->MedkitPrefab = MedkitTemplate();
    spawner->MedkitSpawnRadius = 5.f;
    spawner->MaxMedkits = 6;
    auto& nav = world.GetModule<eng::NavMeshWorld>();
    // A point on open floor, since the block reaches only to z = -1.5. Paths start here, so a
    // complete path proves that a medkit can be reached on foot.
    const auto home = nav.SamplePosition({0.f, 0.f, -3.f}, 1.f);
    ASSERT_TRUE(home);
    int spawned = 0;
    // Forty attempts with different seeds are far more than the cap of 6. SpawnMedkit returns the
    // position only when it placed something, so attempts without a result are not counted.
    for (int i = 0; i < 40; ++i) {
        eng::Random::Seed(uint64_t(100 + i));
        if (auto at = spawner->SpawnMedkit()) {
            ++spawned;
            EXPECT_NEAR(at->y, 0.f, 0.2f) << "on the floor, not on the block";
            EXPECT_EQ(nav.CalculatePath(*home, *at).status, eng::NavPathStatus::Complete);
        }
    }
    const auto& list = spawner->GetMedikitList();
    EXPECT_EQ(spawned, 6) << "no more than the cap";
    EXPECT_EQ(list.size(), 6u);
    // Compares each pair once; the spacing must hold between all medkits, not just between one and
    // the next.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            EXPECT_GE(glm::length(list[i]->transform().Position() - list[j]->transform().Position()), spawner->MinMedkitSpacing);
}

// A list of opponents left empty or short, or a slot outside it, still gives a bot a character.
TEST_F(BotCombat, BotIdentityFallsBackToTheDefaultCharacter) {
    // The controller and its list are set up before any bot is spawned, since the bots take their
    // character from it when they become active.
    auto& gcObject = Make("GameController");
    auto gc = gcObject.AddComponent<GameController>();
    gc->SetFakePlayerCharacters({"granny", ""});
    auto first = SpawnBot({0.f, 0.f, 0.f}, 0);
    auto second = SpawnBot({2.f, 0.f, 0.f}, 1);
    auto& third = Make("Third");
    // Inactive until the slot is set: activation is when the identity is taken, and it is checked
    // without a step. Slot 7 lies outside the list of two, so the default character must be used.
    third.SetActive(false);
    auto info = third.AddComponent<PlayerInfo>();
    info->IsRandom = true;
    info->RandomIndex = 7;
    third.SetActive(true);
    EXPECT_EQ(first->GetComponent<PlayerInfo>()->CharacterName, "granny");
    EXPECT_EQ(second->GetComponent<PlayerInfo>()->CharacterName, gc->DefaultCharacterName);
    EXPECT_EQ(info->CharacterName, gc->DefaultCharacterName);
    EXPECT_TRUE(eng::Guid::IsGuidText(info->UniqueID));
    EXPECT_NE(info->UniqueID, first->GetComponent<PlayerInfo>()->UniqueID);
    EXPECT_FALSE(info->PlayerName.empty());
}

} // namespace
