// Loadout from the slot keys, the upgrade rule, and the timed skills that carry their own state.
#include "SkillsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/player/Bomb.h"
#include "game/player/BombArc.h"
#include "game/player/Bonk.h"
#include "game/player/ButtonCoolDownController.h"
#include "game/player/PvpTimeStopController.h"
#include "game/player/SombreroHectorLanza.h"
#include "support/NamedCase.h"

#include <limits>

namespace skillstest {
namespace {

// One row of slot keys and the list they must give. The length of slots decides how many
// EQUIP_SLOT_ keys get written, so an empty vector leaves them all absent, which is not the same
// as a key holding an empty string.
struct LoadoutCase : testsupport::NamedCase {
    bool locked;
    const char* lockedName;
    std::vector<std::string> slots;
    std::vector<std::string> expected;
};
class Loadout : public SkillsTest, public testing::WithParamInterface<LoadoutCase> {};

TEST_P(Loadout, ReadsSlotsAfterTheForcedPiece) {
    const auto& c = GetParam();
    for (size_t i = 0; i < c.slots.size(); ++i) Prefs().SetString("EQUIP_SLOT_" + std::to_string(i), c.slots[i]);
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->LockedEquipment = c.locked;
    player->LockedEquipmentName = c.lockedName;
    // A leftover entry is planted first, so the rows also prove that LoadEquipped replaces the
    // list instead of adding to it. With no keys at all, the result must be empty, not "stale".
    player->unlockedEquipmentList = {"stale"};
    player->LoadEquipped();
    EXPECT_EQ(player->unlockedEquipmentList, c.expected);
}
// The list holds three pieces at most and the forced one takes a place. In ForcedPlusThree,
// Jetpack comes first, Pistol and Bomb fill the other two places and Clock is dropped. In
// ForcedAlsoInSlots, Jetpack counts once, so Bomb and Clock both still fit.
INSTANTIATE_TEST_SUITE_P(Slots, Loadout, testing::Values(
    LoadoutCase{"Duplicate", false, "", {"Pistol", "Pistol", ""}, {"Pistol"}},
    LoadoutCase{"GapSkipped", false, "", {"Clock", "", "Bomb"}, {"Clock", "Bomb"}},
    LoadoutCase{"ForcedAlsoInSlots", true, "Jetpack", {"Jetpack", "Bomb", "Clock"}, {"Jetpack", "Bomb", "Clock"}},
    LoadoutCase{"ForcedPlusThree", true, "Jetpack", {"Pistol", "Bomb", "Clock"}, {"Jetpack", "Pistol", "Bomb"}},
    LoadoutCase{"NoKeys", false, "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillsTest, TutorialAndThreeRemotesIgnoreTheSlots) {
    Prefs().SetString("EQUIP_SLOT_0", "Pistol");
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->Tutorial = true;
    player->LoadEquipped();
    EXPECT_EQ(player->unlockedEquipmentList, (std::vector<std::string>{"Minigun", "Bomb", "Jetpack"}));
    // Tutorial is cleared so that the second load takes the other special path: with both lock
    // flags set, the locked name fills all three places. The Pistol key stays stored throughout
    // and must show up in neither list.
    player->Tutorial = false;
    player->LockedEquipment = player->samelockedEquipment = true;
    player->LockedEquipmentName = "Bomb remote control";
    player->LoadEquipped();
    EXPECT_EQ(player->unlockedEquipmentList, std::vector<std::string>(3, "Bomb remote control"));
}

// level -> multiplier: absent key none, 9 -> 9, 10 -> 11; a value the menu cannot write is clamped.
struct UpgradeCase : testsupport::NamedCase {
    int level;
    // When false, no LEVEL_ key is written and the level in that row plays no part.
    bool present;
    int multiplier;
};
class Upgrades : public SkillsTest, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrades, EveryPieceFollowsTheRule) {
    const auto& c = GetParam();
    for (const char* piece : {"Bomb remote control", "Chainsaw", "Clock", "Jetpack", "Baseball bat", "Pistol", "Bomb"})
        if (c.present) Prefs().SetInt(std::string("LEVEL_") + piece, c.level);
    const int L = c.multiplier;

    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->BombRemoteControlUpgradeValue = 10;
    player->ChainsawUpgradeValue = 2;
    player->clockTimeUpgradeValue = 0.5f;
    player->JetpackUpgradeValue = 0.25f;
    for (int pass = 0; pass < 2; ++pass) {   // a rebuild of the avatar applies it again
        player->LoadUpgrade();
        // The second pass must give the same numbers as the first, so each value is worked out
        // from its base and not added to the last result. With level 10, L is 11 and the damage is
        // 100 + 10 * 11 = 210 both times; piling up would give 320.
        EXPECT_EQ(player->ExplosionDamage, 100 + 10 * L);
        EXPECT_EQ(player->ChainsawDamage, 10 + 2 * L);
        EXPECT_EQ(player->ChainSawProjectileNumber, 3 + L);
        EXPECT_FLOAT_EQ(player->ClockSkillLast, 3.f + 0.5f * float(L));
        EXPECT_FLOAT_EQ(player->jetpackTimeBonus, 0.25f * float(L));
    }

    auto& bat = Make("Bat");
    auto bonk = bat.AddComponent<Bonk>();
    bonk->playerController = player;
    auto& shotObject = Make("Bullet");
    auto shot = shotObject.AddComponent<SombreroHectorLanza>();
    shot->UpgradeValue = 3;
    auto& bombObject = Make("Bomb");
    auto bomb = bombObject.AddComponent<Bomb>();
    bomb->UpgradeValue = 4;
    // The upgrade values are filled in before this step because the bullet and the bomb work out
    // their damage during it. For level 10 that makes 17 + 3 * 11 = 50 for the bullet and 25 + 4 *
    // 11 = 69 for the bomb.
    Step();
    EXPECT_EQ(bonk->Damage, 10 + L);   // the bat adds the level itself
    EXPECT_EQ(shot->Damage, 17 + 3 * L);
    EXPECT_EQ(shot->ReturnDamage, 17 + 3 * L);
    EXPECT_EQ(bomb->ExplosionDamage, 25 + 4 * L);
}
// Nine and Ten stand on both sides of the jump in the rule. Corrupt and Negative test the clamp at
// each end: 99 counts as level 10 and gives 11, while -4 counts as no upgrade.
INSTANTIATE_TEST_SUITE_P(Levels, Upgrades, testing::Values(
    UpgradeCase{"Absent", 0, false, 0}, UpgradeCase{"One", 1, true, 1}, UpgradeCase{"Two", 2, true, 2},
    UpgradeCase{"Nine", 9, true, 9}, UpgradeCase{"Ten", 10, true, 11}, UpgradeCase{"Corrupt", 99, true, 11},
    UpgradeCase{"Negative", -4, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys are stored at level 10, where a leaking upgrade would be largest: the explosion would
// read 100 + 10 * 11 = 210 instead of 100, and the bat 21 instead of 10.
TEST_F(SkillsTest, ArenaIgnoresUpgrades) {
    for (const char* piece : {"Bomb remote control", "Baseball bat", "Pistol", "Bomb"}) Prefs().SetInt(std::string("LEVEL_") + piece, 10);
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->IsPVP = true;
    player->BombRemoteControlUpgradeValue = 10;
    player->UpdateEquipment();
    EXPECT_EQ(player->ExplosionDamage, 100);
    auto bonk = Make("Bat").AddComponent<Bonk>();
    bonk->playerController = player;
    auto shot = Make("Bullet").AddComponent<SombreroHectorLanza>();
    shot->UpgradeValue = 3;
    shot->PvpDamage = 5;
    // Init(true) follows the PvpDamage assignment and precedes the first step. The damage must
    // then be the arena value 5 itself, neither the base 17 nor an upgraded sum, and the step must
    // not change it back.
    shot->Init(true);
    auto bomb = Make("Bomb").AddComponent<Bomb>();
    bomb->UpgradeValue = 4;
    bomb->PvpExplosionDamage = 7;
    bomb->Init(true);
    Step();
    EXPECT_EQ(bonk->Damage, 10);
    EXPECT_EQ(shot->Damage, 5);
    EXPECT_EQ(bomb->ExplosionDamage, 7);
}

// A bullet that reaches two targets in one frame hurts both, then is gone; a collider is hit once per flight.
TEST_F(SkillsTest, BulletHitsAGroupThenDisappears) {
    // The targets sit 0.4 m to each side of the origin, where the bullet is created, so one step
    // finds both at once.
    Target({-0.4f, 0.f, 0.f}, "A");
    Target({0.4f, 0.f, 0.f}, "B");
    auto& o = Make("Bullet");
    o.SetLayer(20);
    auto shot = o.AddComponent<SombreroHectorLanza>();
    shot->IsBullet = true;
    Step();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "UltimateEnemy.TakeDamageByHit:17"), 2);
    Step();
    EXPECT_FALSE(shot);

    // Clearing the log restarts the count for the hat. It leaves IsBullet unset, so unlike the
    // bullet it survives its hits and stays on both targets for three steps, which is what could
    // produce repeated hits.
    Log().clear();
    auto hat = Make("Hat").AddComponent<SombreroHectorLanza>();
    hat->gameObject().SetLayer(20);
    Step(3);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "UltimateEnemy.TakeDamageByHit:17"), 2);   // once each
    hat->StartReturn();   // the way back may hit again
    Step();
    // The log was not cleared after the outward flight, so the total is 2 hits out plus 2 on the
    // way back.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "UltimateEnemy.TakeDamageByHit:17"), 4);
}

TEST_F(SkillsTest, MinigunBeltAndReload) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->MinigunCD = 2.f;
    player->MinigunCheckCD = 1.f;
    Step();
    // A timer below zero means ready. Both the reload timer and the timer between shots must have
    // run out before the gun fires.
    player->minigunTimer = player->minigunIntervalTimer = -0.01f;
    player->isHoldingMinigun = true;
    // The first shot falls at once and six more follow 0.2 s apart, the last at about 1.2 s, so
    // the count is read well clear of a shot on either side.
    StepSeconds(1.4f);   // one shot per 0.2 s: 7 shots
    EXPECT_EQ(player->shootedBulletNumber, 7);
    EXPECT_EQ(player->GetBulletLeft(), "43") << "counts down from the 50-shot belt, whatever BulletAmount says";
    player->isHoldingMinigun = false;
    // MinigunCheckCD is 1 s. At 0.9 s after the release the seven shots must still be counted; the
    // next 0.2 s crosses the limit.
    StepSeconds(0.9f);
    EXPECT_EQ(player->shootedBulletNumber, 7);
    StepSeconds(0.2f);   // the check after release reloads the partly used belt
    EXPECT_EQ(player->shootedBulletNumber, 0);
    EXPECT_EQ(player->GetBulletLeft(), "");
    // Outlasts the 2 s MinigunCD, so that the next hold fires from a full belt.
    StepSeconds(2.1f);
    player->isHoldingMinigun = true;
    // The limit on steps keeps the test from hanging if the gun stops firing. The text check below
    // then fails, because it reads "1" only after exactly 49 shots.
    for (int i = 0; i < 15 * 60 && player->shootedBulletNumber < 49; ++i) Step();
    EXPECT_EQ(player->GetBulletLeft(), "1") << "49 shots: the last of the belt is left";
    StepSeconds(0.5f);    // the 50th, then the reload
    EXPECT_EQ(player->shootedBulletNumber, 0);
    EXPECT_GE(player->minigunTimer, 0.f);
}

// The shot count is a field a template may set: at the int limits the text stays on the belt and a shot
// neither wraps nor overflows.
TEST_F(SkillsTest, MinigunCountAtTheIntLimits) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    Step();
    player->minigunTimer = -0.01f;
    // Subtracting this count from 50 does not fit in an int, and adding a shot to the maximum
    // below does not either. Signed overflow is undefined in C++, so the count has to be limited
    // before the arithmetic: too low reads as a full belt, too high as an empty one.
    player->shootedBulletNumber = std::numeric_limits<int>::min();
    EXPECT_EQ(player->GetBulletLeft(), "50");
    player->shootedBulletNumber = std::numeric_limits<int>::max();
    EXPECT_EQ(player->GetBulletLeft(), "0");
    // The interval timer is made ready as well, so that the single step below really reaches the
    // shooting code with the count at its maximum.
    player->minigunIntervalTimer = -0.01f;
    player->isHoldingMinigun = true;
    Step();
    EXPECT_EQ(player->shootedBulletNumber, 0) << "the full belt reloads";
    EXPECT_GE(player->minigunTimer, 0.f);
}

TEST_F(SkillsTest, BatBurstLastsFiveSwingsAndStretchesInATimeStop) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    auto bonk = Make("Bat").AddComponent<Bonk>();
    player->BonkComponent = bonk;
    player->BonkSkillCD = 10.f;
    Step();
    player->BonkSkill();
    EXPECT_TRUE(player->IsBonking());
    // The skill is made ready, so only the swing can refuse it. An accepted call would raise the
    // timer to its cooldown; an unchanged -0.01 shows that it was turned down.
    player->fartTimer = -0.01f;
    player->FartSkill();   // the swing blocks the other skills
    EXPECT_FLOAT_EQ(player->fartTimer, -0.01f);
    StepSeconds(2.4f);
    EXPECT_TRUE(player->IsBonking());
    StepSeconds(0.15f);
    EXPECT_FALSE(player->IsBonking());

    // Skips the rest of the 10 s cooldown so a second burst can start.
    player->bonkSkillTimer = -0.01f;
    player->BonkSkill();
    PvpTimeStopController::OnTimeStopStart.Raise(eng::ObjectRef());
    StepSeconds(1.f);
    PvpTimeStopController::OnTimeStopEnd.Raise();
    // This is 3.4 s after the burst began, when an ordinary one would have ended by 2.55 s. The
    // whole second of the time stop is added to the burst, which is over by 3.6 s.
    StepSeconds(2.4f);
    EXPECT_TRUE(player->IsBonking());
    StepSeconds(0.2f);
    EXPECT_FALSE(player->IsBonking());
}

// A swing cut short (its model hidden by a loadout pass, the bat switched off or gone) gives the owner
// his other skills back.
struct CutCase : testsupport::NamedCase {
    // Interrupts the swing. It receives the world, the owner and the bat because the rows act on
    // different ones; the lambdas capture nothing, so they convert to this plain function pointer.
    void (*cut)(eng::World&, PlayerController&, Bonk&);
};
class SwingCut : public SkillsTest, public testing::WithParamInterface<CutCase> {};

TEST_P(SwingCut, ReleasesTheOwner) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    // The model hangs under the player and bears the same name as the unlocked piece, and it is
    // also in EquipmentModelList. That lets UpdateSkillButtons treat it as an equipped model,
    // which the first row relies on.
    auto& model = *world.CreateObject("Baseball bat", &player->transform());
    auto bonk = model.AddComponent<Bonk>();
    player->BonkComponent = bonk;
    player->EquipmentModelList = {model.Self()};
    player->unlockedEquipmentList = {"Baseball bat"};
    player->BonkSkillCD = 0.5f;
    Step();
    player->BonkSkill();
    // Without a swing in progress the checks after the cut would pass for nothing, so the test
    // stops here if none began.
    ASSERT_TRUE(player->IsBonking());
    GetParam().cut(world, *player, *bonk);
    Step();
    EXPECT_FALSE(player->IsBonking());
    player->fartTimer = -0.01f;
    player->FartSkill();
    EXPECT_GT(player->fartTimer, 0.f) << "the other skills work again";
}

// The first row ends with the bat visible again, so looking only at its final state would miss the
// cut. ModelHidden switches the whole object off, while BatSwitchedOff disables just the component
// on an object that stays active.
INSTANTIATE_TEST_SUITE_P(
    Bat, SwingCut,
    testing::Values(CutCase{"ALoadoutPassHidesAndShowsTheModel", [](eng::World&, PlayerController& p, Bonk&) { p.UpdateSkillButtons(); }},
                    CutCase{"ModelHidden", [](eng::World&, PlayerController&, Bonk& b) { b.gameObject().SetActive(false); }},
                    CutCase{"BatSwitchedOff", [](eng::World&, PlayerController&, Bonk& b) { b.SetEnabled(false); }},
                    CutCase{"BatGone", [](eng::World& w, PlayerController&, Bonk& b) { w.Destroy(b.Object()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The bat finds its owner at its first frame, so the arena and the bots skip the upgrade whether or
// not anybody wired the bat to them.
struct BatOwnerCase : testsupport::NamedCase {
    bool arena, bot;
    int damage;
};
class BatOwner : public SkillsTest, public testing::WithParamInterface<BatOwnerCase> {};

// The stored level is 3, so an upgraded bat does 10 + 3 = 13 and one that skips the upgrade stays
// at 10.
TEST_P(BatOwner, UpgradesOnlyAStoryPlayersBat) {
    const auto& c = GetParam();
    Prefs().SetInt("LEVEL_Baseball bat", 3);
    eng::GameObject* owner;
    if (c.bot) {
        owner = &Make("Bot");
        owner->AddComponent<FakePlayer>()->SetEnabled(false);   // the bot, kept out of play
    } else {
        auto player = SpawnPlayer({0.f, 0.f, 0.f});
        // Set before the bat exists, since the bat looks at its owner during its first frame.
        player->IsPVP = c.arena;
        owner = &player->gameObject();
    }
    // The bat hangs two levels below its owner and its playerController is never assigned, so it
    // has to find the owner by going up through its parents.
    auto& mount = *world.CreateObject("BaseballBatPos", &owner->transform());
    auto bonk = world.CreateObject("Baseball bat", &mount.transform())->AddComponent<Bonk>();
    Step();
    EXPECT_EQ(bonk->Damage, c.damage);
}

INSTANTIATE_TEST_SUITE_P(Bat, BatOwner,
                         testing::Values(BatOwnerCase{"StoryPlayer", false, false, 13},
                                         BatOwnerCase{"ArenaPlayer", true, false, 10},
                                         BatOwnerCase{"Bot", false, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillsTest, BombLandsFartherWhenMoving) {
    Floor();
    auto player = SpawnPlayer({0.f, 0.f, -10.f});
    auto& spawn = Make("BombSpawn");
    spawn.transform().SetParent(&player->transform(), false);
    spawn.transform().SetLocalPosition({0.f, 1.f, 0.f});
    player->BombSpawnPoint = eng::Ref<eng::Transform>(&spawn.transform());
    // The prefab lists both component types by name, so the bomb that BombSkill creates already
    // carries the BombArc whose target is read below.
    auto data = std::make_shared<eng::PrefabData>();
    data->name = "Test/Bomb";
    data->object = eng::Json::parse(R"({"name": "Bomb", "components": [{"type": "Bomb"}, {"type": "BombArc"}]})");
    player->BombPrefab = data;
    Step();
    for (auto [axis, distance] : {std::pair{0.f, 16.f}, std::pair{1.f, 24.f}}) {
        Hold("Horizontal", axis);
        player->bombSkillTimer = -0.01f;
        // Called right after Hold with no step between, so the player still stands at z = -10 and
        // has not turned. The longer throw therefore comes from the input alone: the target moves
        // from z = 6 to z = 14, although the axis held is the sideways one.
        player->BombSkill();
        eng::Ref<BombArc> arc;
        for (auto& a : world.FindObjectsOfType<BombArc>()) arc = a;
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->targetPos.z, -10.f + distance, 1e-3f);
        EXPECT_NEAR(arc->targetPos.y, 0.f, 1e-3f);   // down onto the floor
        // Removing the bomb before the next round leaves one arc in the world, so the search above
        // cannot return the old one.
        world.Destroy(arc->Object());
        Step();
    }
}

TEST_F(SkillsTest, TheBombsSoundCopyEndsAfterItsClip) {
    auto& bombObject = Make("Bomb");
    auto bomb = bombObject.AddComponent<Bomb>();
    auto sound = std::make_shared<eng::PrefabData>();
    sound->name = "Test/BombSound";
    // playOnAwake is off, so the copy stays silent unless the bomb starts it.
    sound->object = eng::Json::parse(R"({"name": "BombSound", "components": [
        {"type": "AudioSource", "fields": {"clip": "Test/Boom", "playOnAwake": false}}]})");   // a 0.3 s tone
    bomb->BombSFX = sound;
    Step();
    bomb->Explode();
    Step();
    // The bomb is already gone after one step while the copy remains, so the copy must not hang
    // under the bomb. The 0.4 s that follow outlast the 0.3 s clip.
    ASSERT_TRUE(world.Find("BombSound")) << "the sound outlives the bomb";
    EXPECT_FALSE(world.Find("Bomb"));
    StepSeconds(0.4f);
    EXPECT_FALSE(world.Find("BombSound")) << "and ends with its clip";
}

TEST_F(SkillsTest, CooldownOverlayFillsAndShowsTheTimeStop) {
    auto player = SpawnPlayer({0.f, 0.f, 0.f});
    player->FartCD = 4.f;
    auto& hud = Make("Hud");
    auto& fx = Make("TimeStopFX");
    fx.SetActive(false);
    auto fart = Make("Fart").AddComponent<eng::Image>();
    // The player, image and effect are assigned only after the component exists, so it must not
    // depend on having them when it is added.
    auto overlay = hud.AddComponent<ButtonCoolDownController>();   // created before its player is known
    overlay->PlayerController = player;
    overlay->FartCDImage = fart;
    overlay->TimeStopFX = eng::ObjectRef(&fx);
    Step();
    player->fartTimer = 1.f;
    Step();
    // timer / cooldown, read before or after the player's own tick of the frame
    EXPECT_NEAR(fart->FillAmount(), (1.f - kFrame / 2.f) / 4.f, kFrame / 8.f + 1e-4f);
    // No step follows either event, so the overlay has to switch the effect inside the event
    // itself.
    PvpTimeStopController::OnTimeStopStart.Raise(player->Object());
    EXPECT_TRUE(fx.ActiveSelf());
    PvpTimeStopController::OnTimeStopEnd.Raise();
    EXPECT_FALSE(fx.ActiveSelf());
}

} // namespace
} // namespace skillstest
