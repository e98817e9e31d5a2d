/*
 * Runs the older heads-up texts, pickups, spring message, death screen and charge bar against a
 * real hero in a stepped world. The components find the hero through a reference set by the test,
 * then read or change its public fields as frames pass. Tests that change health or money step
 * once first, because a hero's start resets those fields. Timed behaviour is checked just before
 * and just after its limit, with frames of 0.02 s.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/legacy/BarraCarga.h"
#include "game/player/legacy/FartController.h"
#include "game/player/legacy/HealthController.h"
#include "game/player/legacy/HealthMotocierra.h"
#include "game/player/legacy/Medikit.h"
#include "game/player/legacy/MensajeResorte.h"
#include "game/player/legacy/MuerteController.h"
#include "game/player/legacy/NaftaCartel.h"
#include "game/player/legacy/NaftaMotocierra.h"
#include "game/player/legacy/PlataController.h"
#include "game/player/legacy/LlaveControlador.h"
#include "game/player/legacy/plataComponentes.h"
#include "tests/game/player_legacy/LegacyFixture.h"

using namespace legacytest;
using eng::vec3;

namespace {
template <class T> eng::Ref<T> On(eng::GameObject& o) { return o.AddComponent<T>(); }
} // namespace

// ------------------------------------------------------------------------------------------- texts

TEST_F(LegacyTest, HealthRegeneratesOnePointEveryTwoSecondsUpToAHundred) {
    Floor();
    auto hero = Hero<Movement>();
    auto& hud = Make("Hud");
    auto text = On<eng::Text>(hud);
    auto health = On<HealthController>(hud);
    health->obj = &hero->gameObject();
    health->vidaCartel = text;
    Step();
    // The point given at the next frame starts a wait of 2 s. The checks at 96 end 1.92 s after
    // it, still too early for another. The 6.2 s that follow reach 8.12 s, enough for the four
    // points at 2, 4, 6 and 8 s that lead to 100.
    hero->health = 95.f;
    Step();
    EXPECT_FLOAT_EQ(hero->health, 96.f) << "first point at the next frame";
    Step();
    EXPECT_EQ(text->text, "Health: 96");
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(hero->health, 96.f);
    StepSeconds(6.2f);
    EXPECT_FLOAT_EQ(hero->health, 100.f);
    // The limit stops further points but does not pull a higher value down.
    hero->health = 150.f;
    StepSeconds(3.f);
    EXPECT_FLOAT_EQ(hero->health, 150.f) << "values above 100 stay";
    // The limit is compared before the point is added, and the point is not cut short: 99.5 is
    // below 100, so it becomes 100.5, and after that no more follow.
    hero->health = 99.5f;
    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(hero->health, 100.5f) << "one step may pass 100 from below";
}

TEST_F(LegacyTest, MoneyOfAHundredSetsTheNoteInTheFrameTheTextShowsIt) {
    Floor();
    auto hero = Hero<Movement>();
    auto& hud = Make("Hud");
    auto plata = On<PlataController>(hud);
    plata->obj = &hero->gameObject();
    plata->plataCartel = On<eng::Text>(hud);
    Step();
    hero->plata = 99.5f;
    Step();
    EXPECT_EQ(plata->plataCartel->text, "Money: $99.5");
    EXPECT_FALSE(hero->cienPesos);
    // 99.5 and 0.5 are exact in a float, so the sum is exactly 100. The text and the flag are both
    // checked after a single frame, so neither may lag behind the other.
    hero->plata += 0.5f;
    Step();
    EXPECT_EQ(plata->plataCartel->text, "Money: $100");
    EXPECT_TRUE(hero->cienPesos);
}

TEST_F(LegacyTest, FartMarkShowsWhileTheFartRecharges) {
    Floor();
    auto hero = Hero<Movement>();
    // Set before the first step, because start copies the cooldown into the countdown. The mark is
    // then on at 0.04 s and off at 1.14 s, either side of the 1 s wait.
    hero->Skill2CD = 1.f;
    auto& hud = Make("Hud");
    auto mark = On<FartController>(hud);
    mark->obj = &hero->gameObject();
    mark->rojo = On<eng::Image>(hud);
    Step(2);
    EXPECT_TRUE(mark->rojo->Enabled());
    StepSeconds(1.1f);
    EXPECT_FALSE(mark->rojo->Enabled());
}

// ----------------------------------------------------------------------------------------- pickups

class LegacyPickups : public LegacyTest {
protected:
    // A trigger box around the origin; the hero falls into it.
    template <class P, class H> eng::Ref<P> Pickup(eng::Ref<H> hero) {
        // The box reaches from y = -0.5 to y = 1.5. A hero dropped from y = 3 has its lowest point
        // at 2.5, so it starts clear of the trigger and enters it while falling. The tests can
        // therefore still set fields after the first step, before the touch.
        auto& o = Make("Pickup");
        o.transform().SetPosition({0.f, 0.5f, 0.f});
        auto box = On<eng::BoxCollider>(o);
        box->size = vec3(2.f);
        box->isTrigger = true;
        auto p = On<P>(o);
        p->obj = &hero->gameObject();
        return p;
    }
};

TEST_F(LegacyPickups, MedikitSetsAHundredAndGoes) {
    Floor();
    auto hero = Hero<Movement>({0.f, 3.f, 0.f});
    auto kit = Pickup<Medikit>(hero);
    Step();
    hero->health = 30.f;
    StepSeconds(1.f);
    // Adding 100 to the 30 set above would give 130, so the upper bound tells setting from adding.
    EXPECT_GE(hero->health, 100.f);
    EXPECT_LT(hero->health, 101.f) << "sets 100, does not add it";
    EXPECT_FALSE(kit);
}

TEST_F(LegacyPickups, OnlyThePlayerTagPicksUp) {
    Floor();
    auto hero = Hero<Movement>({0.f, 3.f, 0.f});
    // The pickup's obj still names this very hero, so the missing tag alone must refuse it.
    hero->gameObject().SetTag("Untagged");
    auto coin = Pickup<plataComponentes>(hero);
    coin->cantidad = 5.f;
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(hero->plata, 0.f);
    EXPECT_TRUE(coin);
}

TEST_F(LegacyPickups, TwoFuelCansShowFourInBothTexts) {
    Floor();
    auto hero = Hero<MovementMotocierra>({0.f, 3.f, 0.f});
    Pickup<NaftaMotocierra>(hero);
    auto second = Pickup<NaftaMotocierra>(hero);
    // Slightly raised, yet still overlapping the first can, so one fall goes through both. Two
    // equal cans make 4, which is 2 from each.
    second->transform().SetPosition({0.f, 0.6f, 0.f});
    auto& hud = Make("Hud");
    auto health = On<HealthMotocierra>(hud);
    health->obj = &hero->gameObject();
    health->naftaCartel = On<eng::Text>(hud);
    auto& hud2 = Make("Hud2");
    auto fuel = On<NaftaCartel>(hud2);
    fuel->obj = &hero->gameObject();
    fuel->motocartel = On<eng::Text>(hud2);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(hero->nafta, 4.f);
    EXPECT_EQ(health->naftaCartel->text, "Chainsaw fuel: 4");
    EXPECT_EQ(fuel->motocartel->text, "nafta: 4");
}

TEST_F(LegacyPickups, KeyAndMoney) {
    Floor();
    auto hero = Hero<Movement>({0.f, 3.f, 0.f});
    Pickup<LlaveControlador>(hero);
    auto coin = Pickup<plataComponentes>(hero);
    coin->cantidad = 12.5f;
    StepSeconds(1.f);
    EXPECT_TRUE(hero->llave);
    EXPECT_FLOAT_EQ(hero->plata, 12.5f);
}

// An enemy's drop is made from a template and names no hero: it serves the hero of its chapter who
// rolls over it, and nobody else.
TEST_F(LegacyPickups, DropWithoutAHeroServesTheHeroOfItsChapterWhoTouchesIt) {
    Floor();
    auto hero = Hero<Movement>({0.f, 3.f, 0.f});
    auto kit = Pickup<Medikit>(hero);
    // Clears the reference that the helper filled in, so the kit has to work from whoever touches
    // it.
    kit->obj = {};
    Step();
    hero->health = 30.f;
    StepSeconds(1.f);
    EXPECT_GE(hero->health, 100.f);
    EXPECT_FALSE(kit);
    auto fuel = Pickup<NaftaMotocierra>(hero);
    fuel->obj = {};
    // The hero is lying where the new can appears. Lifting it back to y = 3 makes it fall in from
    // outside, as with the first pickup.
    hero->transform().SetPosition({0.f, 3.f, 0.f});
    StepSeconds(1.f);
    EXPECT_TRUE(fuel) << "the base chapter's hero carries no fuel";
}

// ---------------------------------------------------------------------------------- message, death

TEST_F(LegacyTest, SpringMessageShowsFiveSecondsThenGoes) {
    Floor();
    auto hero = Hero<Movement>();
    auto& o = Make("Message");
    auto msg = On<MensajeResorte>(o);
    msg->obj = &hero->gameObject();
    msg->msg = On<eng::Text>(o);
    // Switched off beforehand, so that the check after the first frame proves the component turned
    // it on.
    msg->msg->SetEnabled(false);
    Step();
    EXPECT_TRUE(msg->msg->Enabled());
    // With the first frame this comes to 4.82 s, and the next wait brings it to 5.22 s, so the
    // removal lies between the two.
    StepSeconds(4.8f);
    EXPECT_TRUE(msg);
    StepSeconds(0.4f);
    EXPECT_FALSE(msg);
}

TEST_F(LegacyTest, DeathScreenRemovesTheHeroAndReloadsFiveSecondsAfterTheFirstFrame) {
    int builds = 0;   // the chapter's scene, counted each time the scene changer (re)builds it
    // The builder returns true each time, since the count is raised before it is compared. The
    // LoadScene below makes the count 1, and the objects made after it belong to the scene that
    // the reload throws away.
    world.SetBuildList({{"Chapter", [&builds](eng::World&, eng::Scene&) { return ++builds > 0; }}});
    ASSERT_TRUE(world.LoadScene(0));
    Floor();
    auto hero = Hero<Movement>();
    // Kept apart from the component reference, so that the removal of the whole object can be
    // checked.
    auto heroObject = hero->gameObject().Self();
    auto& manager = Make("SceneChanger");
    manager.AddComponent<ChangeSceneManager>();
    auto& screen = Make("Death");
    auto death = On<MuerteController>(screen);
    death->jugador = heroObject;
    auto& imageObject = Make("Image");
    death->customImage = On<eng::Image>(imageObject);
    // The image is hidden by its object and the text by its component. The death screen has to
    // undo both kinds.
    imageObject.SetActive(false);
    auto& textObject = Make("Text");
    death->customText = On<eng::Text>(textObject);
    death->customText->SetEnabled(false);
    Step();
    hero->health = 0.f;
    Step();
    EXPECT_TRUE(imageObject.ActiveSelf());
    EXPECT_TRUE(death->customText->Enabled());
    EXPECT_FALSE(heroObject);
    // Two frames have passed already, so this ends at 4.94 s and the next wait at 5.14 s.
    StepSeconds(4.9f);
    EXPECT_EQ(builds, 1);
    StepSeconds(0.2f);
    EXPECT_EQ(builds, 2) << "reloaded once, through the scene changer";
    EXPECT_FALSE(world.Find("Death")) << "the reload replaced the scene";
    // The static reference outlives this test's world, so it is emptied for the tests that follow.
    ChangeSceneManager::Instance = {};
}

TEST_F(LegacyTest, DeathScreenIgnoresHealthAboveZero) {
    Floor();
    auto hero = Hero<Movement>();
    auto& screen = Make("Death");
    auto death = On<MuerteController>(screen);
    death->jugador = &hero->gameObject();
    Step();
    // Half a point is still alive: the value must not be rounded down to zero.
    hero->health = 0.5f;
    Step();
    EXPECT_TRUE(hero);
}

// ------------------------------------------------------------------------------------------ charge bar

TEST_F(LegacyTest, ChargeBarShowsEachUseFromFull) {
    auto& o = Make("Bar");
    auto slider = On<eng::Slider>(o);
    auto bar = On<BarraCarga>(o);
    bar->barra = slider;
    // The instance is set as soon as the component is added, before a frame has run.
    EXPECT_TRUE(BarraCarga::instance == bar);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 100.f);
    bar->useBarra(30);
    EXPECT_FLOAT_EQ(slider->Value(), 70.f);
    // Each use is taken from a full 100, so the second also shows 70 and not 40. A use of 130 is
    // more than the bar holds and leaves the slider at 70, while currentBarra stays at 100. The
    // slider and the counter can therefore differ.
    bar->useBarra(30);
    EXPECT_FLOAT_EQ(slider->Value(), 70.f);
    bar->useBarra(130);
    EXPECT_FLOAT_EQ(slider->Value(), 70.f) << "too much changes nothing visible";
    EXPECT_EQ(bar->currentBarra, 100);
}
