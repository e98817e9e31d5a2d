/*
 * Drives one bus through steering, firing, damage, death, regeneration, the reload notice and the
 * reading of its loadout. The fixture puts it in level 3 with a rigidbody free of gravity, two
 * muzzles and a rocket template, and records each health announcement in a shared list. Tests call
 * the bus directly and let time pass with Step or StepSeconds. The firing tests first wait out a
 * cooldown, because the bus starts with one running.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "AvatarFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/player/BusMovement.h"
#include "game/player/BusMuerte.h"
#include "game/player/HealthBusController.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/ReloadController.h"
#include "game/player/SombreroHectorLanza.h"
#include "support/NamedCase.h"

namespace avatartest {
namespace {

class Bus : public AvatarTest {
protected:
    Bus() {
        world.LoadScene(kLevel);
        // Damage 20, life 9 and mass 2 are starting values that the firing test compares with what
        // a fired rocket carries.
        AddTemplate("BusTest/Rocket",
                    {{"name", "Rocket"},
                     {"components", eng::Json::array({{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}, {"mass", 2}}}},
                                                       {{"type", "SombreroHectorLanza"}, {"fields", {{"Damage", 20}, {"lifeTime", 9}}}}})}});
        auto& o = Make("Bus");
        // Set so that the firing test can tell that a rocket takes over the layer of the bus.
        o.SetLayer(7);
        o.transform().SetPosition({0.f, 1.f, 0.f});
        o.transform().SetEulerAngles({0.f, 90.f, 0.f});   // facing +X: the shot must follow the bus
        body = o.AddComponent<eng::Rigidbody>();
        body->useGravity = false;
        o.AddComponent<PlayerInvincible>();
        bus = o.AddComponent<BusMovement>();
        bus->_rb = body;
        bus->projectile = eng::Assets::Find<eng::PrefabData>("BusTest/Rocket");
        bus->BulletSpawnPoint1 = Make("Muzzle1", &o.transform()).transform().Self<eng::Transform>();
        bus->BulletSpawnPoint2 = Make("Muzzle2", &o.transform()).transform().Self<eng::Transform>();
        // The muzzles lie two units apart, so a rocket's position tells which one fired it.
        bus->BulletSpawnPoint1->SetLocalPosition({-1.f, 0.f, 0.f});
        bus->BulletSpawnPoint2->SetLocalPosition({1.f, 0.f, 0.f});
        // The subscription is kept in a member so that it lasts through the test body.
        healthSub = bus->OnHealthChanged.Subscribe([this](float o, float n) { changes.push_back({o, n}); });
    }
    std::vector<eng::ObjectRef> Rockets() const {
        std::vector<eng::ObjectRef> out;
        for (auto& s : world.FindObjectsOfType<SombreroHectorLanza>()) out.push_back(s->Object());
        return out;
    }

    static constexpr int kLevel = 3;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<BusMovement> bus;
    eng::Subscription healthSub;
    std::vector<std::pair<float, float>> changes;
};

TEST_F(Bus, DiagonalStickMovesOnlySidewaysAtTheHorizontalShare) {
    // The stick has length 1 (0.36 + 0.64), so the sideways share is 0.6 of the speed and the 0.8
    // forward part is dropped. The movement is along world X, not along the bus's own right.
    input().AddJoystick("JoyLeft").SetAxes({0.6f, 0.8f});
    Step();
    const auto v = body->Velocity();
    EXPECT_NEAR(v.x, 0.6f * bus->_speed, 1e-4f);
    EXPECT_NEAR(v.z, 0.f, 1e-4f);
}

TEST_F(Bus, FiresOncePerCooldownFromAlternatingMuzzles) {
    bus->DamageBonus = 6;
    bus->ShootCD = 2.f;   // shorter than a rocket's 3 s life, so every shot can be counted
    Step();
    bus->ShootProjectile();   // the first shot waits a whole cooldown
    EXPECT_TRUE(Rockets().empty());

    // The extra tenth of a second keeps the check clear of the exact frame in which the cooldown
    // ends.
    StepSeconds(bus->ShootCD + 0.1f);
    bus->ShootProjectile();
    bus->ShootProjectile();   // same frame: refused
    auto rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    auto first = rockets[0]->GetComponent<SombreroHectorLanza>();
    // The template's 20 plus the bonus of 6.
    EXPECT_EQ(first->Damage, 26);
    EXPECT_FLOAT_EQ(first->lifeTime, BusMovement::kProjectileLifeTime);
    EXPECT_EQ(rockets[0]->Layer(), 7);
    // No frame has run since the shot, so the rocket is still exactly at the muzzle.
    EXPECT_NEAR(glm::distance(rockets[0]->transform().Position(), bus->BulletSpawnPoint1->Position()), 0.f, 1e-4f);
    // 80 N s on 2 kg along the bus's forward (+X here).
    const auto v = rockets[0]->GetComponent<eng::Rigidbody>()->Velocity();
    EXPECT_NEAR(v.x, 40.f, 1e-3f);
    EXPECT_NEAR(v.z, 0.f, 1e-3f);

    // 1.6 s after the shot is short of the 2 s cooldown, and the 0.5 s added below makes 2.1 s,
    // which is past it. The first rocket is then 2.1 s old and still counts.
    StepSeconds(bus->ShootCD - 0.4f);
    bus->ShootProjectile();   // still cooling down
    EXPECT_EQ(Rockets().size(), 1u);
    StepSeconds(0.5f);
    bus->ShootProjectile();
    rockets = Rockets();
    ASSERT_EQ(rockets.size(), 2u);
    for (auto& r : rockets) {
        // The search promises no order, so the second rocket is found by ruling out the first.
        if (r == first->Object()) continue;
        EXPECT_NEAR(glm::distance(r->transform().Position(), bus->BulletSpawnPoint2->Position()), 0.f, 1e-4f);
    }
}

struct HealthCase : testsupport::NamedCase {
    float health;
    int maxHp;
    float amount;        // damage taken (negative heals through TakeDamage)
    float expected;
    bool raised;
};
class BusDamage : public Bus, public testing::WithParamInterface<HealthCase> {};

TEST_P(BusDamage, ClampsToZeroAndMaxAndAnnounces) {
    const auto& c = GetParam();
    bus->health = c.health;
    bus->MaxHp = c.maxHp;
    bus->TakeDamage(c.amount);
    EXPECT_FLOAT_EQ(bus->health, c.expected);
    // The count is asserted first, because reading changes[0] from an empty list would be
    // undefined.
    ASSERT_EQ(changes.size(), c.raised ? 1u : 0u);
    if (c.raised) {
        EXPECT_FLOAT_EQ(changes[0].first, c.health);
        EXPECT_FLOAT_EQ(changes[0].second, c.expected);
    }
}
// A hit of -50 on 90 would give 140 and is held at 100, and 50 on 20 would give -30 and is held at
// 0. Not-a-number compares false with everything, so a clamp alone need not stop it: that row
// expects unchanged health and no announcement.
INSTANTIATE_TEST_SUITE_P(Cases, BusDamage,
                         testing::Values(HealthCase{"Hit", 100.f, 100, 30.f, 70.f, true},
                                         HealthCase{"Overkill", 20.f, 100, 50.f, 0.f, true},
                                         HealthCase{"NegativeCapsAtMax", 90.f, 100, -50.f, 100.f, true},
                                         HealthCase{"NotANumberRefused", 80.f, 100, std::numeric_limits<float>::quiet_NaN(), 80.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bus, HitsDuringTheFlashStillCountAndKillTruncatesTheOldValue) {
    Step();
    bus->TakeDamage(10.f);
    Step();   // the flash of the first hit is running
    bus->TakeDamage(10.5f);
    // 100 - 10 - 10.5 leaves 79.5, so the second hit is not swallowed by the flash.
    EXPECT_FLOAT_EQ(bus->health, 79.5f);
    bus->KillPlayer();
    ASSERT_EQ(changes.size(), 3u);
    // The kill announces 79 as the old value although health was 79.5, so listeners cannot rely on
    // the fraction here.
    EXPECT_FLOAT_EQ(changes[2].first, 79.f);
    EXPECT_FLOAT_EQ(changes[2].second, 0.f);

    eng::LogCapture log;
    bus->UpdateMaxHp(0);
    // A maximum of zero is turned down and the previous one stays.
    EXPECT_EQ(bus->MaxHp, 100);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(Bus, DeathRemovesTheBusShowsTheScreenAndReloadsOnceAfterFiveSeconds) {
    auto& screen = Make("DeathScreen");
    auto& text = Make("DeathText", &screen.transform());
    // The text starts hidden so that its appearance must come from the death. The watching
    // component sits on the parent, which stays active.
    text.SetActive(false);
    auto muerte = screen.AddComponent<BusMuerte>();
    muerte->jugador = bus->Object();
    muerte->customText = text.AddComponent<eng::Text>();
    int reloads = 0;
    // Subscribed after the fixture has loaded its level, so the count starts at zero and covers
    // reloads alone.
    auto sub = world.OnSceneLoaded.Subscribe([&](eng::Scene&) { ++reloads; });
    const eng::ObjectRef busObject = bus->Object();
    Step();

    bus->TakeDamage(500.f);
    Step();
    EXPECT_FALSE(busObject);
    EXPECT_TRUE(text.ActiveSelf());
    // Stops 0.2 s before the delay is over. The next 0.4 s passes it by about 0.2 s, so the reload
    // is bracketed from both sides.
    StepSeconds(BusMuerte::kReloadDelay - 0.2f);
    EXPECT_EQ(reloads, 0);
    StepSeconds(0.4f);
    EXPECT_EQ(reloads, 1);
    // The level that comes back is the one the bus died in.
    EXPECT_EQ(world.ActiveSceneBuildIndex(), kLevel);
}

TEST_F(Bus, RegenerationStopsAtOneHundredWhateverTheMaximum) {
    bus->UpdateMaxHp(150);
    bus->health = 97.5f;
    auto& hud = Make("Hud");
    auto regen = hud.AddComponent<HealthBusController>();
    // The regeneration lives on the HUD object and reaches the bus through this reference.
    regen->obj = bus->Object();
    regen->vidaCartel = hud.AddComponent<eng::Text>();
    // Drops whatever the setup announced, so the last check is about regeneration alone.
    changes.clear();
    StepSeconds(20.f);
    // The limit is tested before a point is added: 99.5 is still under 100 and gets a whole point,
    // which ends above it. The maximum of 150 plays no part.
    EXPECT_FLOAT_EQ(bus->health, 100.5f);   // 97.5, 98.5, 99.5, then nothing past 100
    EXPECT_EQ(regen->vidaCartel->text, "Health: 100.5");
    EXPECT_TRUE(changes.empty());
}

TEST_F(Bus, ReloadNoticeShowsExactlyWhileTheShotCoolsDown) {
    auto& hud = Make("Hud");
    auto notice = hud.AddComponent<ReloadController>();
    notice->obj = bus->Object();
    notice->Reload = hud.AddComponent<eng::Text>();
    Step();
    // On without any shot fired, because the bus begins with its cooldown running.
    EXPECT_TRUE(notice->Reload->Enabled());
    StepSeconds(bus->ShootCD + 0.1f);
    EXPECT_FALSE(notice->Reload->Enabled());
    bus->ShootProjectile();
    Step();
    EXPECT_TRUE(notice->Reload->Enabled());
}

struct LoadoutCase : testsupport::NamedCase {
    bool locked;
    const char* lockedName;
    std::vector<std::string> slots;
    std::vector<std::string> expected;
};
class BusLoadout : public Bus, public testing::WithParamInterface<LoadoutCase> {};

// LoadEquipped is called directly, so the list depends on the profile and the two lock fields and
// not on a first frame.
TEST_P(BusLoadout, ForcedPieceFirstThenSlotsWithoutEmptiesOrDuplicates) {
    const auto& c = GetParam();
    // Slot i is stored under the key "EQUIP_SLOT_" plus i, so the vector's order is the slot
    // order.
    for (size_t i = 0; i < c.slots.size(); ++i) Prefs().SetString("EQUIP_SLOT_" + std::to_string(i), c.slots[i]);
    bus->LockedEquipment = c.locked;
    bus->LockedEquipmentName = c.lockedName;
    bus->LoadEquipped();
    EXPECT_EQ(bus->unlockedEquipmentList, c.expected);
}
// A forced piece that is also in a slot appears once. Forced "Jetpack" with Pistol, Bomb and Clock
// would make four, so the list stops at three and Clock, the last slot, is left out.
INSTANTIATE_TEST_SUITE_P(Cases, BusLoadout,
                         testing::Values(LoadoutCase{"Duplicates", false, "", {"Pistol", "Pistol", ""}, {"Pistol"}},
                                         LoadoutCase{"Gap", false, "", {"Clock", "", "Bomb"}, {"Clock", "Bomb"}},
                                         LoadoutCase{"ForcedAlsoInSlot", true, "Jetpack", {"Jetpack", "Bomb", "Clock"}, {"Jetpack", "Bomb", "Clock"}},
                                         LoadoutCase{"ForcedPlusThree", true, "Jetpack", {"Pistol", "Bomb", "Clock"}, {"Jetpack", "Pistol", "Bomb"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace avatartest
