// The kill zone and the older self-removing leftover, on a small floor with the player.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TweenController.h"
#include "game/missions/DeathBorder.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/legacy/DestroyAfterSecons.h"
#include "game/player/PlayerFixture.h"

namespace missionstest {
namespace {

class LevelProps : public playertest::PlayerTest {
protected:
    // A trigger box under the floor's edge: x in [20, 30], y in [-12, -8].
    eng::Ref<DeathBorder> KillZone() {
        auto& zone = Make("DeathBorder");
        zone.transform().SetPosition({25.f, -10.f, 0.f});
        auto box = zone.AddComponent<eng::BoxCollider>();
        box->size = {10.f, 4.f, 10.f};
        box->isTrigger = true;
        return zone.AddComponent<DeathBorder>();
    }
};

TEST_F(LevelProps, AKillZoneLosesTheLevelAndKillsThePlayerOnEveryEntry) {
    Floor();
    auto zone = KillZone();
    Make("Tweens").AddComponent<TweenController>();
    auto& losePanel = Make("LosePanel");
    losePanel.AddComponent<eng::RectTransform>();
    losePanel.SetActive(false);
    auto watch = Make("LoseWatch").AddComponent<EndGameUI>();
    watch->EndGamePanel = losePanel.Self();
    zone->EndGameUI = watch;
    auto player = SpawnPlayer({25.f, 3.f, 0.f});   // past the floor's edge: he falls into it
    auto& crate = Make("Crate");
    crate.transform().SetPosition({28.f, -10.f, 3.f});
    crate.AddComponent<eng::BoxCollider>()->size = {1.f, 1.f, 1.f};   // level geometry in the zone counts for nothing
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(player->Health, 0.f);
    EXPECT_TRUE(watch->IsGameEnded);
    EXPECT_TRUE(losePanel.ActiveSelf()) << "the lose panel is up";

    // Out again and back in: killed again, and the lose watch, already ended, does nothing more.
    player->Health = 50.f;
    player->IsInvincible = false;
    player->controller->SetEnabled(false);
    player->transform().SetPosition({25.f, -2.f, 0.f});
    player->controller->SetEnabled(true);
    player->verticalVelocity = 0.f;
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(player->Health, 0.f) << "killed again; the loss itself ran once";
    EXPECT_TRUE(losePanel.ActiveSelf());
}

TEST_F(LevelProps, WithoutALoseWatchTheZoneStillKills) {
    Floor();
    KillZone();
    auto player = SpawnPlayer({25.f, 3.f, 0.f});
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(player->Health, 0.f);
}

TEST_F(LevelProps, ALeftoverGoesAFixedTimeAfterItsFirstFrame) {
    auto& leftover = Make("Leftover");
    leftover.AddComponent<DestroyAfterSecons>();
    const eng::ObjectRef ref = leftover.Self();
    StepSeconds(3.6f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace missionstest
