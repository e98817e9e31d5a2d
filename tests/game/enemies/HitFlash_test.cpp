// The enemies' hit flash and the animation-event relay to behaviours that are reached by name.
#include "EnemyFixture.h"
#include "engine/fx/Material.h"
#include "game/bosses/SuSController.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "support/NamedCase.h"

namespace enemytest {
namespace {

// Adds a material builder to the enemy world. The relay tests below share the fixture but need
// only its player and soldiers.
class Flash : public EnemyTest {
protected:
    // With flashProperties the material owns both flash properties, at amount 0 and black. Any
    // other value seen later must therefore have been written by the flash.
    std::shared_ptr<eng::Material> Mat(const char* shader, bool flashProperties) {
        auto m = std::make_shared<eng::Material>();
        m->SetShader(shader);
        if (flashProperties) {
            m->SetFloat("_HitFlashAmount", 0.f);
            m->SetColor("_HitFlashColor", eng::Color(0, 0, 0, 1));
        }
        return m;
    }
};

// Two hits land 0.07 s apart on a body whose flash lasts 0.1 s. The flashable material is shared
// by both renderers, so a write to the original instead of a copy would show up on it.
TEST_F(Flash, SwapsInFlashCopiesAndRestoresAfterTheLastHit) {
    auto& o = Make("Body");
    // Inactive until its fields are set, because HitFlash caches the renderers and their materials
    // when the body is activated.
    o.SetActive(false);
    auto mesh = o.AddComponent<eng::MeshRenderer>();
    auto& child = Make("Skin", &o.transform());
    auto skin = child.AddComponent<eng::SkinnedMeshRenderer>();
    const auto plain = Mat("Standard", false), flashable = Mat("Standard", true);
    mesh->SetMaterials({plain, flashable});
    skin->SetMaterials({flashable});
    auto flash = o.AddComponent<HitFlash>();
    flash->MeshRenderers = {mesh, mesh};   // listed twice: cached once
    // The second entry is an empty handle, which the flash has to pass over.
    flash->SkinnedMeshRenderers = {skin, eng::Ref<eng::SkinnedMeshRenderer>()};
    flash->FlashMaterial = Mat("FlashShader", false);
    flash->flashDuration = 0.1f;
    o.SetActive(true);

    flash->HitFlashEffect();
    // Fatal on purpose: the checks below index both slots.
    ASSERT_EQ(mesh->Materials().size(), 2u);
    EXPECT_EQ(mesh->Materials()[0]->Shader(), "FlashShader");
    EXPECT_NE(mesh->Materials()[1], flashable) << "a fresh copy, never the shared material";
    // FlashMaterial itself has no such property, so the copy has kept the original's properties
    // while taking over the flash shader.
    EXPECT_FLOAT_EQ(mesh->Materials()[1]->GetFloat("_HitFlashAmount"), 0.5f);
    EXPECT_EQ(mesh->Materials()[1]->GetColor("_HitFlashColor"), eng::Color(1, 1, 1, 1));
    EXPECT_FALSE(mesh->Materials()[0]->HasProperty("_HitFlashAmount")) << "only set where the material has it";
    EXPECT_EQ(skin->Materials()[0]->Shader(), "FlashShader");
    // The shared original still reads 0 while its copies read 0.5, so other users of that material
    // do not flash along.
    EXPECT_FLOAT_EQ(flashable->GetFloat("_HitFlashAmount"), 0.f);

    // The first hit alone would end at 0.10 s. The second one at 0.07 s moves the end to 0.17 s,
    // so the body still flashes at 0.14 s and is restored by 0.21 s.
    StepSeconds(0.07f);
    flash->HitFlashEffect();   // restarts the timer
    StepSeconds(0.07f);
    EXPECT_EQ(skin->Materials()[0]->Shader(), "FlashShader");
    StepSeconds(0.07f);
    // Comparing the lists compares pointers, so the very same material objects must be back. This
    // would also fail if the second hit had cached the flash copies as the originals.
    EXPECT_EQ(mesh->Materials(), (HitFlash::Materials{plain, flashable}));
    EXPECT_EQ(skin->Materials(), (HitFlash::Materials{flashable}));
    EXPECT_FALSE(flash->Flashing());
}

// Hiding the body has to restore its materials at once, without waiting for the timer; otherwise
// it would come back still wearing the flash copies.
TEST_F(Flash, ABodyHiddenInMidFlashComesBackWithItsOwnMaterials) {
    auto& o = Make("Body");
    auto mesh = o.AddComponent<eng::MeshRenderer>();
    const auto plain = Mat("Standard", true);
    mesh->SetMaterials({plain});
    o.SetActive(false);
    auto flash = o.AddComponent<HitFlash>();
    flash->MeshRenderers = {mesh};
    flash->FlashMaterial = Mat("FlashShader", false);
    o.SetActive(true);
    flash->HitFlashEffect();
    ASSERT_EQ(mesh->Materials()[0]->Shader(), "FlashShader");
    o.SetActive(false);
    EXPECT_EQ(mesh->Materials(), (HitFlash::Materials{plain}));
    EXPECT_FALSE(flash->Flashing());
    o.SetActive(true);
    // Running on after the body is shown again proves that nothing left over from the broken-off
    // flash changes the materials.
    StepSeconds(0.2f);
    EXPECT_EQ(mesh->Materials(), (HitFlash::Materials{plain}));
}

// The relay methods are called directly, without playing a clip. The kick takes 10 from a health
// of 100, and the calls whose references are unset must leave it at 90.
TEST_F(Flash, RelayForwardsTheKickToItsSoldierAndIgnoresUnsetReferences) {
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    // The player stands 2 m away, far outside this range, so the soldier does not attack by
    // himself and the health changes only through the relay.
    enemy->SightRange = 0.1f;
    Step();
    auto relay = world.Find("Soldier/Model")->GetComponent<EnemyDealingDamage>();
    relay->DealingDamage();
    EXPECT_FLOAT_EQ(player->Health, 90.f);
    relay->UltimateBazokaShoot();   // no ranged soldier set: nothing, no crash
    relay->SusFinalDealingDamage();
    relay->AutoAtaqueShoot();
    relay->PurplePigBossDealingDamage();
    EXPECT_FLOAT_EQ(player->Health, 90.f);
}

TEST_F(Flash, RelayForwardsTheFinalBossEventToEachPhaseThatIsSet) {
    auto player = SpawnPlayer({0.f, 0.f, 2.f});
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, player);
    // Keeps the soldier passive, as in the test above, so that only the bosses can change the
    // health.
    enemy->SightRange = 0.1f;
    Step();
    auto relay = world.Find("Soldier/Model")->GetComponent<EnemyDealingDamage>();
    // Each phase beside the player, built as a scene builds it: fields, then creation.
    auto& first = Make("Boss");
    first.SetActive(false);
    auto one = first.AddComponent<SuSController>();
    auto& second = Make("Boss2");
    second.SetActive(false);
    auto two = second.AddComponent<SusControllerFaseDos>();
    // The two phases have different types; casting both to their common base lets one loop set the
    // fields they share.
    for (SusBrawler* phase : {static_cast<SusBrawler*>(one.Get()), static_cast<SusBrawler*>(two.Get())}) {
        phase->whatIsPlayer = 1 << kPlayer;
        phase->obj = player->Object();
    }
    // Activated only now, once the mask and the target are set.
    first.SetActive(true);
    second.SetActive(true);
    Step();

    // The event reaches each phase that is set; a reference to an object without the named behaviour
    // does nothing.
    relay->suSController = one->Object();
    // Only the first phase is set on the relay yet: its punch takes 30, from 100 to 70.
    relay->SusFinalDealingDamage();
    EXPECT_FLOAT_EQ(player->Health, 70.f) << "the first phase's punch";
    player->Spinning = true;   // parried from here on: only the second phase's count shows the event
    relay->SusControllerFaseDos = two->Object();
    relay->SusFinalDealingDamage();
    EXPECT_FLOAT_EQ(player->Health, 70.f);
    // The parried punch costs no health but is still counted, which is how the test sees that the
    // second phase got the event.
    EXPECT_FLOAT_EQ(two->contadorAtaques, 1.f);
    relay->BossScript = one->Object();
    relay->PurplePigBossDealingDamage();
    EXPECT_FLOAT_EQ(two->contadorAtaques, 1.f);
    EXPECT_FLOAT_EQ(player->Health, 70.f);
}

// ------------------------------------------------------------------------------------ damage intake

struct ReceiverCase : testsupport::NamedCase {
    // A plain function pointer, so the lambdas in the table below cannot capture anything; the
    // amount comes in as a parameter.
    void (*operation)(UltimateEnemy&, float amount);   // as the damage lists hand it over
    float amount;
    float healthAfter;     // int operations drop the fraction
    // Number of blood effects expected after the first, survivable hit.
    int blood;
    bool explosionDeath;   // else the hit death (gibs without the explosion)
};
class Receivers : public EnemyTest, public testing::WithParamInterface<ReceiverCase> {};

// Each operation is applied twice: first with the case's amount, to check the subtraction and the
// blood, then with 200, which kills from any health left over and shows which death was chosen.
TEST_P(Receivers, EachOperationSubtractsAndPicksItsDeath) {
    const ReceiverCase& c = GetParam();
    auto enemy = SpawnSoldier<UltimateEnemy>({0.f, 0.f, 0.f}, {});
    // The tags only serve to count effects: "Finish" marks blood and "Respawn" marks the
    // explosion.
    enemy->BloodEffect = MakePrefab("Blood", {{"name", "Blood"}, {"tag", "Finish"}});
    enemy->ExplosionEffect = MakePrefab("Boom", {{"name", "Boom"}, {"tag", "Respawn"}});
    Step();
    c.operation(*enemy, c.amount);
    EXPECT_FLOAT_EQ(enemy->Health, c.healthAfter);
    EXPECT_EQ(world.FindAllWithTag("Finish").size(), size_t(c.blood));
    c.operation(*enemy, 200.f);
    // The dead soldier's handle is expected to read empty after one more frame, not right after
    // the lethal call.
    Step();
    EXPECT_FALSE(enemy);
    EXPECT_EQ(world.FindAllWithTag("Respawn").size(), c.explosionDeath ? 1u : 0u);
}

// Starting from 100, the int operations turn 30.5 into 30 and leave 70, while the hit keeps the
// fraction and leaves 69.5. The case names become parts of test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, Receivers, testing::Values(
    ReceiverCase{"Explosive", [](UltimateEnemy& e, float d) { e.TakeDamage(int(d)); }, 30.5f, 70.f, 0, true},
    ReceiverCase{"Remote", [](UltimateEnemy& e, float d) { e.TakeDamageByBombRemoteControl(int(d)); }, 30.5f, 70.f, 0, true},
    ReceiverCase{"Hit", [](UltimateEnemy& e, float d) { e.TakeDamageByHit(d); }, 30.5f, 69.5f, 1, false},
    ReceiverCase{"Chainsaw", [](UltimateEnemy& e, float d) { e.TakeDamageByChainsaw(int(d)); }, 30.5f, 70.f, 1, false},
    ReceiverCase{"Hat", [](UltimateEnemy& e, float d) { e.TakeDamageByHat(int(d)); }, 30.5f, 70.f, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace enemytest
