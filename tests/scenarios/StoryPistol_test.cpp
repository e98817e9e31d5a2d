// The kit player's pistol in the story levels, fired by its slot key or its button on the screen: the
// stored loadout's pistol in level 1 and the shooting range's forced one in level 5. The autopilot faces
// the nearest soldier and only fires (no blows, no fart), so whatever hurts the soldier is a bullet.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/player/PlayerController.h"
#include "game/player/SombreroHectorLanza.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/NamedCase.h"

namespace storypistol {
namespace {

using testsupport::Goal;

const std::string kStart = "Rig/Briefing/Panel/Card/Start";

struct PistolCase : testsupport::NamedCase {
    int buildIndex;
    bool stored;          // in the first slot before the level loads; otherwise the level forces it
    const char* fire;     // a key, or an interface path to click
    bool button;
};
class StoryPistol : public testing::TestWithParam<PistolCase> {};

TEST_P(StoryPistol, FiringSendsABulletFromTheKitsMuzzlesAndTheSoldierInLineTakesItsDamage) {
    const PistolCase& c = GetParam();
    testsupport::LevelSession session;
    if (c.stored) {
        ASSERT_TRUE(session.Launch(c.buildIndex));
        eng::Preferences::Shared().SetString("EQUIP_SLOT_0", "Pistol");
        eng::Preferences::Shared().Save();
    }
    ASSERT_TRUE(session.Launch(c.buildIndex));
    auto& world = session.world();
    auto player = world.FindWithTag("Player")->GetComponent<PlayerController>();
    ASSERT_TRUE(player);

    std::vector<std::pair<eng::Ref<UltimateEnemy>, float>> healthAtStart;
    for (const auto& soldier : world.FindObjectsOfType<UltimateEnemy>()) healthAtStart.emplace_back(soldier, soldier->Health);
    ASSERT_FALSE(healthAtStart.empty());

    testsupport::AutopilotSettings settings;
    settings.attackKey.clear();
    settings.attackRange = 8.f;                       // stops a few metres off, facing it
    settings.skills = {{c.fire, 9.f, 1, 1.1f, c.button}};
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, settings);

    int bulletDamage = -1;
    float spawnedFromMuzzle = 1e9f;   // m from the nearer muzzle to the first bullet seen
    float taken = 0.f;
    ASSERT_TRUE(pilot.RunUntil([&] {
        if (!player) return true;   // fails below
        for (const auto& shot : world.FindObjectsOfType<SombreroHectorLanza>()) {
            if (shot->ProjectileType != ::ProjectileType::PistolBullet || bulletDamage >= 0) continue;
            bulletDamage = shot->Damage;
            const eng::vec3 at = shot->transform().Position();
            for (const auto& muzzle : {player->PistolBulletSpawnPoint, player->PistolBulletSpawnPointRight})
                if (muzzle) spawnedFromMuzzle = std::min(spawnedFromMuzzle, glm::length(at - muzzle->Position()));
        }
        for (const auto& [soldier, start] : healthAtStart)
            if (soldier && start > soldier->Health) taken = start - soldier->Health;
        return taken > 0.f;
    }, 60.f, "a soldier hurt by a bullet"));

    ASSERT_TRUE(player) << "the player lived that long";
    ASSERT_GE(bulletDamage, 0) << "a bullet flew";
    EXPECT_LT(spawnedFromMuzzle, 1.f) << "it left one of the two muzzles";
    EXPECT_FLOAT_EQ(taken, float(bulletDamage)) << "one bullet's worth, nothing else hurt him";
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryPistol,
    testing::Values(PistolCase{{"Level1StoredByKey"}, 2, true, "1", false},
                    PistolCase{{"Level5ForcedByKey"}, 6, false, "1", false},
                    PistolCase{{"Level5ForcedByItsButton"}, 6, false, "Rig/HUD/SkillButtons/Pistol", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace storypistol
