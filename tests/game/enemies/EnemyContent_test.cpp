// The shipped content's enemies: every ranged soldier, in a scene or a template, fires a projectile
// template that carries the time-stop binding, so his rockets hang in the player's clock.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "EnemyFixture.h"
#include "engine/content/Content.h"

namespace enemytest {
namespace {

// The projectile templates named by ranged soldiers in one object description, its children and, for
// a template instance, its overrides.
void CollectProjectiles(const eng::Json& object, std::set<std::string>& out) {
    auto take = [&out](const eng::Json& fields) {
        if (fields.is_object() && fields.contains("projectile") && fields["projectile"].contains("template"))
            out.insert(fields["projectile"]["template"].get<std::string>());
    };
    if (object.contains("components"))
        for (auto& c : object["components"])
            if (c.value("type", "") == "UltimateBazookaEnemy" && c.contains("fields")) take(c["fields"]);
    if (object.contains("overrides"))
        for (auto& [path, components] : object["overrides"].items())
            if (components.contains("UltimateBazookaEnemy")) take(components["UltimateBazookaEnemy"]);
    if (object.contains("children"))
        for (auto& child : object["children"]) CollectProjectiles(child, out);
}

TEST(EnemyContent, EveryRangedSoldiersProjectileHangsInTheClock) {
    testsupport::RegisterGameTypesOnce();
    eng::Content::Load(WHEELHERO_CONTENT_DIR);
    std::set<std::string> projectiles;
    for (const auto& name : eng::Assets::Names<eng::PrefabData>())
        CollectProjectiles(eng::Resources::Load(name)->object, projectiles);
    for (auto& file : std::filesystem::directory_iterator(std::filesystem::path(WHEELHERO_CONTENT_DIR) / "scenes")) {
        std::ifstream in(file.path());
        const eng::Json scene = eng::Json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << file.path();
        for (auto& object : scene.value("objects", eng::Json::array())) CollectProjectiles(object, projectiles);
    }
    ASSERT_FALSE(projectiles.empty()) << "the enemy test level has a rocket soldier";
    for (const auto& name : projectiles) {
        SCOPED_TRACE(name);
        eng::Prefab rocket = eng::Resources::Load(name);
        ASSERT_TRUE(rocket);
        bool pausable = false;
        for (auto& c : rocket->object.value("components", eng::Json::array())) pausable = pausable || c.value("type", "") == "PausableProjectile";
        EXPECT_TRUE(pausable) << "its rockets would fly on through the time stop";
    }
}

} // namespace
} // namespace enemytest
