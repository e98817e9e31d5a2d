/*
 * Checks that a hit turns a character's renderers white for a moment and then gives back the very
 * materials they had. The fixture builds a player with two renderers and hands them to
 * PlayerInvincible::Init; TakeDamage or HitFlashEffect then swaps in flash copies, and stepping
 * the clock by 0.1 s ends the flash. IsInvincible ties player and flash together, since it is set
 * for the flash and must be cleared with it. Further cases rebuild, interrupt or pause a flash, or
 * run one without a player, and weak pointers show when the copies are freed.
 */
#include <memory>
#include <vector>

#include "PlayerFixture.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "support/NamedCase.h"

namespace playertest {
namespace {

// The clear colour and the amounts passed in differ from the white and 0.5 that IsFlashCopy asks
// for, so a material that was never swapped cannot pass as a flash copy.
std::shared_ptr<eng::Material> MakeMaterial(const char* shader, float flashAmount) {
    auto m = std::make_shared<eng::Material>();
    m->SetShader(shader);
    m->SetFloat("_HitFlashAmount", flashAmount);
    m->SetColor("_HitFlashColor", eng::Color::Clear());
    return m;
}

// A player whose avatar has a body (two materials) and a skinned head (one), with the flash asset set.
class HitFlash : public PlayerTest {
protected:
    HitFlash() {
        Floor();
        player = SpawnPlayer({0.f, 0.f, 0.f});
        flash = player->GetComponent<PlayerInvincible>();
        // Assigned before Init, because Init prepares the flash copies and needs the material to
        // base them on.
        flash->FlashMaterial = MakeMaterial("HitFlash", 0.f);
        body = AddRenderer<eng::MeshRenderer>("Body", 2);
        head = AddRenderer<eng::SkinnedMeshRenderer>("Head", 1);
        flash->Init({body}, {head});
        Step();
    }
    template <class R> eng::Ref<R> AddRenderer(const char* name, int materials) {
        auto* o = world.CreateObject(name, &player->transform()).Get();
        auto r = o->AddComponent<R>();
        std::vector<std::shared_ptr<eng::Material>> list;
        // Each slot gets a material object of its own, so comparing pointers later also notices
        // slots that were swapped or shared.
        for (int i = 0; i < materials; ++i) list.push_back(MakeMaterial("Toon", 0.f));
        r->SetMaterials(list);
        return r;
    }
    static bool IsFlashCopy(const std::shared_ptr<eng::Material>& m) {
        return m->Shader() == "HitFlash" && m->GetFloat("_HitFlashAmount") == 0.5f &&
               m->GetColor("_HitFlashColor") == eng::Color(1, 1, 1, 1);
    }

    eng::Ref<PlayerController> player;
    eng::Ref<PlayerInvincible> flash;
    eng::Ref<eng::MeshRenderer> body;
    eng::Ref<eng::SkinnedMeshRenderer> head;
};

TEST_F(HitFlash, SwapsEveryRendererToWhiteCopiesForTheFlashAndBack) {
    // These vectors hold shared pointers, so comparing them after the flash asks for the same
    // material objects in the same slots, not just equal-looking ones.
    const auto bodyMaterials = body->Materials();
    const auto headMaterials = head->Materials();
    player->TakeDamage(10.f);
    ASSERT_EQ(body->Materials().size(), 2u);
    for (auto& r : {eng::Ref<eng::Renderer>(body), eng::Ref<eng::Renderer>(head)})
        for (size_t i = 0; i < r->Materials().size(); ++i) EXPECT_TRUE(IsFlashCopy(r->Materials()[i])) << i;
    EXPECT_NE(body->Materials()[0], body->Materials()[1]) << "one copy per slot";
    EXPECT_EQ(bodyMaterials[0]->Shader(), "Toon") << "the originals are left alone";
    EXPECT_EQ(bodyMaterials[0]->GetFloat("_HitFlashAmount"), 0.f);
    EXPECT_TRUE(player->IsInvincible);

    StepSeconds(0.1f);
    EXPECT_EQ(body->Materials(), bodyMaterials);
    EXPECT_EQ(head->Materials(), headMaterials);
    EXPECT_FALSE(player->IsInvincible);
}

TEST_F(HitFlash, SkipsRenderersThatAreGoneAndFreesTheirCopies) {
    player->TakeDamage(1.f);
    // A weak pointer watches the copy without keeping it alive, so it expires as soon as the flash
    // component lets go.
    std::weak_ptr<eng::Material> headCopy = head->Materials()[0];
    StepSeconds(0.1f);
    world.Destroy(head->Object());
    Step();
    ASSERT_FALSE(head);

    player->IsInvincible = false;
    flash->HitFlashEffect();   // the gone head is skipped
    EXPECT_TRUE(IsFlashCopy(body->Materials()[0]));
    StepSeconds(0.1f);

    // The body was recorded by the fixture's Init and is passed again here. A count of 1 shows
    // both that the head was dropped and that the body was not entered twice.
    flash->Init({body}, {});   // a rebuild forgets the gone renderer
    EXPECT_TRUE(headCopy.expired());
    EXPECT_EQ(flash->RecordedRenderers(), 1u);
}

TEST_F(HitFlash, ARebuildKeepsTheFirstRecordAndReplacesTheCopies) {
    const auto bodyMaterials = body->Materials();
    flash->HitFlashEffect();
    std::weak_ptr<eng::Material> oldCopy = body->Materials()[0];
    // If this second Init took the materials now on the body for its originals, the player would
    // stay white for good. The record from the first Init must win, while the copies are made anew
    // and put on show at once.
    flash->Init({body}, {head});   // mid-flash: the renderer now shows flash materials
    EXPECT_TRUE(oldCopy.expired()) << "the copies of the first build are freed";
    EXPECT_TRUE(IsFlashCopy(body->Materials()[0]));
    StepSeconds(0.1f);
    EXPECT_EQ(body->Materials(), bodyMaterials) << "the first record holds";
}

TEST_F(HitFlash, DestroyedInMidFlashGivesTheMaterialsBackAndFreesTheCopies) {
    const auto bodyMaterials = body->Materials();
    flash->HitFlashEffect();
    std::weak_ptr<eng::Material> copy = body->Materials()[1];
    // Destroys only the flash component. The body lives on, so nobody else would put its materials
    // back.
    world.Destroy(flash.Get());
    Step();
    EXPECT_EQ(body->Materials(), bodyMaterials);
    EXPECT_TRUE(copy.expired());
}

// Switched off in mid-flash, the flash never finishes on its own: the materials come back at once and
// the next hit counts.
struct OffCase : testsupport::NamedCase {
    // Each row pairs a way to stop the flash with the call that undoes it.
    void (*off)(PlayerController&, PlayerInvincible&);
    void (*on)(PlayerController&, PlayerInvincible&);
};
class FlashCut : public HitFlash, public testing::WithParamInterface<OffCase> {};

TEST_P(FlashCut, RestoresTheMaterialsAndTheHittablePlayer) {
    const auto bodyMaterials = body->Materials();
    player->TakeDamage(10.f);
    ASSERT_TRUE(player->IsInvincible);
    GetParam().off(*player, *flash);
    // Checked with no step after the switch-off, so the clean-up has to happen inside that call.
    EXPECT_EQ(body->Materials(), bodyMaterials);
    EXPECT_FALSE(player->IsInvincible);
    StepSeconds(0.5f);
    GetParam().on(*player, *flash);
    Step();
    EXPECT_EQ(body->Materials(), bodyMaterials);
    player->TakeDamage(10.f);
    // Both hits of 10 must count, taking 100 down to 80. Were IsInvincible left set by the
    // interrupted flash, the second would be ignored and Health would stay at 90.
    EXPECT_FLOAT_EQ(player->Health, 80.f);
}

INSTANTIATE_TEST_SUITE_P(
    Player, FlashCut,
    testing::Values(OffCase{"AvatarDeactivated", [](PlayerController& p, PlayerInvincible&) { p.gameObject().SetActive(false); },
                            [](PlayerController& p, PlayerInvincible&) { p.gameObject().SetActive(true); }},
                    OffCase{"FlashSwitchedOff", [](PlayerController&, PlayerInvincible& f) { f.SetEnabled(false); },
                            [](PlayerController&, PlayerInvincible& f) { f.SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitFlash, AFlashDuringPauseLastsUntilPlayResumes) {
    // With the time scale at zero, a second of steps adds no game time. The flash must count game
    // time and so neither end nor lose its white copies until the scale is restored.
    world.time().timeScale = 0.f;
    player->TakeDamage(1.f);
    StepSeconds(1.f);
    EXPECT_TRUE(player->IsInvincible);
    EXPECT_TRUE(IsFlashCopy(body->Materials()[0]));
    world.time().timeScale = 1.f;
    StepSeconds(0.1f);
    EXPECT_FALSE(player->IsInvincible);
}

TEST_F(PlayerTest, ABotsFlashNeedsNoPlayerAndMakesNothingInvincible) {
    auto& bot = Make("Bot");
    auto flash = bot.AddComponent<PlayerInvincible>();
    auto renderer = bot.AddComponent<eng::MeshRenderer>();
    renderer->SetMaterials({MakeMaterial("Toon", 0.f)});
    flash->Init({renderer}, {});
    Step();
    flash->HitFlashEffect();
    // The bot has no PlayerController, so the reference stays empty and the flash has to run
    // without touching it.
    EXPECT_FALSE(flash->playerController);
    EXPECT_EQ(renderer->Materials()[0]->GetFloat("_HitFlashAmount"), 0.5f) << "no FlashMaterial: same shader, still flashes";
    StepSeconds(0.1f);
    EXPECT_EQ(renderer->Materials()[0]->GetFloat("_HitFlashAmount"), 0.f);
}

}  // namespace
}  // namespace playertest
