// Level pickups: what each one changes on the player and pays, once, only for a player who can take it,
// and the claim sound that outlives the pickup and then ends.
#include <functional>

#include "PropsFixture.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CoinController.h"
#include "game/missions/props/KeyController.h"
#include "game/missions/props/MayoController.h"
#include "game/arena/FakePlayer.h"
#include "game/missions/props/MedikitController.h"
#include "game/missions/props/MoneyController.h"
#include "game/missions/props/TankGasolinController.h"
#include "support/NamedCase.h"

namespace propstest {
namespace {

struct Inventory {
    bool key = false, mayo = false;
    float money = 0.f, chainsaw = 0.f, health = 40.f;
    int coins = 0;
};

struct PickupCase : testsupport::NamedCase {
    // Adds the pickup to the object; a sound it plays goes on the child made by `sound`.
    std::function<void(eng::GameObject&, const std::function<eng::Ref<eng::AudioSource>()>& sound)> add;
    Inventory after;
    bool soundOutlivesIt;   // detached and played, then gone once the clip is over
};

const PickupCase kPickups[] = {
    {"Key", [](eng::GameObject& o, auto sound) { o.AddComponent<KeyController>()->ClaimKeyAS = sound(); },
     {.key = true}, true},
    {"Medikit", [](eng::GameObject& o, auto sound) { o.AddComponent<MedikitController>()->ClaimMedkitAS = sound(); },
     {.health = 90.f}, true},
    {"Money", [](eng::GameObject& o, auto sound) {
         auto money = o.AddComponent<MoneyController>();
         money->Amount = 2.9f;
         money->MoneyClaimAS = sound();
     },
     {.money = 2.9f, .coins = 2}, true},
    {"FuelCan", [](eng::GameObject& o, auto) { o.AddComponent<TankGasolinController>(); }, {.chainsaw = 2.f}, false},
    {"Mayonnaise", [](eng::GameObject& o, auto sound) { o.AddComponent<MayoController>()->agarrar = sound(); },
     {.mayo = true}, false},
};

class Pickups : public PropsTest, public testing::WithParamInterface<PickupCase> {
protected:
    Pickups() {
        auto& wallet = Make("Wallet");
        wallet.AddComponent<CoinController>();
        startingCoins = CoinController::Instance->GetCoin();
    }
    eng::GameObject& PlacePickup(const PickupCase& c) {
        auto& pickup = Make("Pickup");
        pickup.transform().SetPosition({0.f, 0.f, 0.f});
        auto box = pickup.AddComponent<eng::BoxCollider>();
        box->size = {2.f, 2.f, 2.f};
        box->center = {0.f, 1.f, 0.f};
        box->isTrigger = true;
        c.add(pickup, [&] { return Sound(pickup, "ClaimSound", 0.25f); });
        return pickup;
    }
    // The coins are the ones paid since the wallet opened.
    Inventory Read(const PlayerController& p) const {
        return {p.HavingKey, p.HavingMayone, p.MoneyAmount, p.ChainSawTime, p.Health,
                CoinController::Instance->GetCoin() - startingCoins};
    }
    int startingCoins = 0;
};

TEST_P(Pickups, ChangesAndPaysOnceAndItsSoundEnds) {
    const auto& c = GetParam();
    auto player = SpawnPlayer();
    player->Health = 40.f;
    // A second collider of the same player: both enter in one step.
    player->gameObject().AddComponent<eng::SphereCollider>()->center = {0.f, 1.f, 0.f};
    auto pickup = PlacePickup(c).Self();
    Step();
    EXPECT_TRUE(pickup) << "nothing happens from afar";

    Put(*player, {0.f, 0.f, 0.f});
    Step();
    const Inventory got = Read(*player);
    EXPECT_EQ(got.key, c.after.key);
    EXPECT_EQ(got.mayo, c.after.mayo);
    EXPECT_FLOAT_EQ(got.money, c.after.money);
    EXPECT_FLOAT_EQ(got.chainsaw, c.after.chainsaw);
    EXPECT_FLOAT_EQ(got.health, c.after.health);
    EXPECT_EQ(got.coins, c.after.coins);
    EXPECT_FALSE(pickup) << "a claimed pickup removes itself";

    auto sound = world.Find("ClaimSound");
    EXPECT_EQ(bool(sound), c.soundOutlivesIt);
    if (sound) {
        EXPECT_EQ(sound->transform().Parent(), nullptr);
        EXPECT_TRUE(sound->GetComponent<eng::AudioSource>()->IsPlaying());
        StepSeconds(0.3f);
        EXPECT_FALSE(world.Find("ClaimSound")) << "the detached sound ends with its clip";
    }
}

TEST_P(Pickups, StaysForATaggedObjectWithoutAPlayerController) {
    const auto& c = GetParam();
    auto& stray = Make("Stray");   // carries the player's tag, as a thrown hat or a shield might
    stray.SetTag("Player");
    stray.transform().SetPosition({0.f, 0.f, -15.f});
    auto body = stray.AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    stray.AddComponent<eng::SphereCollider>()->radius = 0.5f;
    auto pickup = PlacePickup(c).Self();
    eng::LogCapture log;
    Step();
    stray.transform().SetPosition({0.f, 1.f, 0.f});
    Step(3);
    EXPECT_TRUE(pickup);
    if (auto sound = world.Find("ClaimSound")) {
        EXPECT_FALSE(sound->GetComponent<eng::AudioSource>()->IsPlaying());
    }
    EXPECT_FALSE(log.HasErrors());

    SpawnPlayer({0.f, 0.f, 0.f});   // the real player still takes it
    Step();
    EXPECT_FALSE(pickup);
}

INSTANTIATE_TEST_SUITE_P(Each, Pickups, testing::ValuesIn(kPickups),
                         [](const auto& info) { return std::string(info.param.name); });

// An arena bot touching a medkit is healed by it, and the player standing by is not.
TEST_F(PropsTest, AMedikitHealsTheArenaBotThatTouchesIt) {
    auto& bot = Make("Bot");
    bot.SetTag("Player");
    bot.transform().SetPosition({0.f, 0.f, -15.f});
    bot.AddComponent<eng::CharacterController>()->center = {0.f, 1.f, 0.f};
    auto arenaBot = bot.AddComponent<FakePlayer>();
    arenaBot->Health = 20.f;
    auto player = SpawnPlayer({6.f, 0.f, -15.f});
    player->Health = 30.f;
    auto medkit = Prop<MedikitController>({0.f, 0.f, 0.f});
    Step();
    bot.transform().SetPosition({0.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(arenaBot->Health, 70.f);
    EXPECT_EQ(player->Health, 30.f);
    EXPECT_FALSE(medkit);
}

} // namespace
} // namespace propstest
