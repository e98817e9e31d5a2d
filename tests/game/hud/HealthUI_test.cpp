// The health text, bar and white trail following the watched player, bus or bot.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/HealthUI.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerFixture.h"

namespace hudtest {
namespace {

// Checks a health display made of a text, a bar that jumps to the new value and a white trail that
// catches up later, each bar with a 3D twin. AddHealthUI wires the display to a player, a bus or
// neither; Hit and Heal change the player's health, and stepping the world moves the trail. Bar()
// and Trail() read the member ui, so a test must assign it before using them. The timing checks
// rest on a delay of 0.3 s followed by a catch-up of 0.5 s.
class HealthBar : public playertest::PlayerTest {
protected:
    HealthBar() {
        Floor();
        player = SpawnPlayer({0.f, 0.f, 0.f});
        player->IsInvincible = false;
    }

    // Built inactive so the references are in place when it subscribes.
    eng::Ref<HealthUI> AddHealthUI(eng::Ref<PlayerController> watched, eng::Ref<BusMovement> bus = {}) {
        auto& o = Make("HealthUI");
        o.SetActive(false);
        auto ui = o.AddComponent<HealthUI>();
        ui->PlayerController = watched;
        ui->PlayerControllerBuss = bus;
        ui->healthText = Make("Text").AddComponent<eng::Text>();
        ui->Slider = Make("Slider").AddComponent<eng::Image>();
        ui->WhiteSlider = Make("White").AddComponent<eng::Image>();
        ui->Has3DHealthBar = true;
        ui->Slider3D = Make("Slider3D").AddComponent<eng::Image>();
        ui->WhiteSlider3D = Make("White3D").AddComponent<eng::Image>();
        // Activated only after the last reference is set, so the display never starts up with a
        // missing text or bar.
        o.SetActive(true);
        return ui;
    }
    // Damage that skips the hit flash's short invulnerability, so hits can follow each other.
    void Hit(float damage) {
        // Cleared before every hit, because an earlier one may have left the player invulnerable
        // and the damage would be lost.
        player->IsInvincible = false;
        player->TakeDamage(damage);
    }
    float Bar() const { return ui->Slider->FillAmount(); }
    float Trail() const { return ui->WhiteSlider->FillAmount(); }

    eng::Ref<PlayerController> player;
    eng::Ref<HealthUI> ui;
};

TEST_F(HealthBar, TrailFollowsALossAfterItsDelay) {
    ui = AddHealthUI(player);
    Step();
    EXPECT_EQ(ui->healthText->text, "HP: 100/100");
    Hit(40.f);
    EXPECT_FLOAT_EQ(Bar(), 0.6f) << "the bar moves at once";
    EXPECT_FLOAT_EQ(ui->Slider3D->FillAmount(), 0.6f);
    EXPECT_EQ(ui->healthText->text, "HP: 60/100");
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Trail(), 1.f) << "still in the delay";
    StepSeconds(0.3f);   // 0.25 s into the 0.5 s catch-up
    // Halfway through the catch-up from 1 to 0.6, which is 0.8. The tolerance leaves room for a
    // few frames.
    EXPECT_NEAR(Trail(), 0.8f, 0.04f);
    EXPECT_NEAR(ui->WhiteSlider3D->FillAmount(), Trail(), 1e-6f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Trail(), 0.6f);
    EXPECT_FLOAT_EQ(ui->currentWhiteFill, 0.6f);
}

// Health goes 100, 50, 70, 30, 60. The first heal arrives when the trail has settled, the second
// while it still waits to move.
TEST_F(HealthBar, HealJumpsWhenIdleAndRetargetsADelayedTrail) {
    ui = AddHealthUI(player);
    Step();
    Hit(50.f);
    StepSeconds(1.f);
    ASSERT_FLOAT_EQ(Trail(), 0.5f);
    player->Heal(20.f);
    EXPECT_FLOAT_EQ(Bar(), 0.7f);
    EXPECT_FLOAT_EQ(Trail(), 0.7f) << "no trail running: both bars jump";

    Hit(40.f);                 // trail heads for 0.3 ...
    StepSeconds(0.1f);
    player->Heal(30.f);        // ... and is told 0.6 while still waiting
    EXPECT_FLOAT_EQ(Bar(), 0.6f);
    EXPECT_FLOAT_EQ(Trail(), 0.7f);
    StepSeconds(1.f);
    // It ends at the healed 0.6 and not at the 0.3 it was first sent to.
    EXPECT_FLOAT_EQ(Trail(), 0.6f);
}

TEST_F(HealthBar, ASecondLossRestartsFromWhereTheTrailIs) {
    ui = AddHealthUI(player);
    Step();
    Hit(40.f);
    // 0.3 s of delay and 0.25 s of movement, so the trail is near 0.8.
    StepSeconds(0.55f);        // the trail is part way from 1 to 0.6
    const float midway = Trail();
    ASSERT_GT(midway, 0.65f);
    ASSERT_LT(midway, 0.95f);
    Hit(20.f);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Trail(), midway) << "a fresh delay before it moves again";
    // Together with the 0.25 s above this makes 0.85 s, just past the new delay and catch-up.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Trail(), 0.4f);
}

TEST_F(HealthBar, TextShowsDefaultMaximumUntilTheFirstChange) {
    player->MaxHp = 150;
    player->Health = 150.f;
    ui = AddHealthUI(player);
    Step();
    EXPECT_EQ(ui->healthText->text, "HP: 100/100");
    Hit(10.5f);
    // 150 - 10.5 leaves 139.5, which the text shows as 140 while the bar keeps the exact fraction.
    EXPECT_EQ(ui->healthText->text, "HP: 140/150") << "rounded up";
    EXPECT_FLOAT_EQ(Bar(), 139.5f / 150.f);
}

TEST_F(HealthBar, BusAndBotUseTheirOwnMaximum) {
    auto& busObject = Make("Bus");
    auto bus = busObject.AddComponent<BusMovement>();
    bus->MaxHp = 200;
    bus->health = 200.f;
    ui = AddHealthUI({}, bus);
    Step();
    bus->TakeDamage(50.f);
    EXPECT_EQ(ui->healthText->text, "HP: 150/200");
    EXPECT_FLOAT_EQ(Bar(), 0.75f);

    // An arena bot forwards its own changes; without a player or bus the maximum is 100.
    auto botUi = AddHealthUI({});
    Step();
    // The second argument is the new health: 55.2 reads as 56 in the text and fills the bar to
    // 0.552.
    botUi->OnHealthChanged(100.f, 55.2f);
    EXPECT_EQ(botUi->healthText->text, "HP: 56/100");
    EXPECT_FLOAT_EQ(botUi->Slider->FillAmount(), 0.552f);
}

TEST_F(HealthBar, DestroyedBarStopsListening) {
    ui = AddHealthUI(player);
    Step();
    // Kept separately, as the image sits on its own object and outlives the destroyed display.
    auto slider = ui->Slider;
    world.Destroy(ui->Object());
    Step();
    Hit(30.f);
    EXPECT_FLOAT_EQ(slider->FillAmount(), 1.f);
    // Shows that the hit really landed, so the unchanged bar means the display was no longer
    // listening.
    EXPECT_FLOAT_EQ(player->Health, 70.f);
}

} // namespace
} // namespace hudtest
