#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

class Holder : public Component {
public:
    ObjectRef target;
    int count = 0;
    Prefab crate;
};

void Register() {
    TypeRegistry::Global().Add<Holder>("Holder").Field("target", &Holder::target).Field("count", &Holder::count)
        .Field("crate", &Holder::crate);
}

const std::string kFixtures = std::string(WHEELHERO_TEST_FIXTURES) + "/content/";

bool AnyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (auto& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

TEST(ContentTest, GoodContentLoadsWithReferencesTemplatesAndOverrides) {
    Register();
    std::vector<std::string> problems;
    ASSERT_TRUE(Content::Check(kFixtures + "good", problems)) << (problems.empty() ? "" : problems[0]);
    EXPECT_FALSE(Content::Project().LayersCollide(Layers::NameToLayer("Player"), Layers::NameToLayer("Ground")));
    EXPECT_TRUE(Content::Project().LayersCollide(0, Layers::NameToLayer("Ground")));

    World world;
    world.SetBuildList(Content::BuildList(), Content::ExtraScenes());
    ASSERT_TRUE(world.LoadScene("Start"));
    ObjectRef hero = world.Find("Hero");
    ObjectRef box = world.Find("Box");
    ASSERT_TRUE(hero && box);
    EXPECT_EQ(hero->GetComponent<Holder>()->target, world.Find("Box/Lid"));
    EXPECT_EQ(box->GetComponent<Holder>()->count, 7);
    EXPECT_EQ(box->GetComponent<Holder>()->target, world.Find("Box/Lid")) << "template refs are relative to the instance";
    EXPECT_NEAR(world.Find("Box/Lid")->transform().Position().x, 5.f, 1e-5f);

    // A template field instantiates with its own references rewired to the copy.
    ObjectRef copy = world.Instantiate(hero->GetComponent<Holder>()->crate, vec3(0, 0, 9), quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Holder>()->target->transform().Parent(), &copy->transform());
    ObjectRef clone = world.Instantiate(box);
    EXPECT_EQ(clone->GetComponent<Holder>()->count, 7);
    EXPECT_EQ(clone->GetComponent<Holder>()->target->transform().Parent(), &clone->transform());

    EXPECT_FALSE(world.LoadScene("Later")) << "a scene not built yet is refused";
    EXPECT_EQ(world.ActiveScene().Name(), "Start");
}

TEST(ContentTest, CheckerReportsEveryProblemWithFileAndPath) {
    Register();
    std::vector<std::string> problems;
    {
        LogCapture quiet;
        EXPECT_FALSE(Content::Check(kFixtures + "broken", problems));
    }
    struct Expect { const char* where; const char* what; } cases[] = {
        {"start.json: Hero", "unknown tag \"Villain\""},
        {"start.json: Hero Holder.count", "expected int"},
        {"start.json: Hero Holder.nope", "no such field"},
        {"start.json: Hero", "unknown component type \"Missing\""},
        {"start.json: Ghost", "no template \"Props/Nothing\""},
        {"extra.json:", ":4:"},                      // a parse error with its line
        {"Crate.json", "no object at \"NoSuchChild\""},
    };
    for (auto& c : cases) EXPECT_TRUE(AnyContains(problems, c.where, c.what)) << c.where << " / " << c.what;
}

TEST(ContentTest, ResourceNamesFromOutsideNeverClimbOutOfTheStore) {
    struct Case { const char* name; bool safe; } cases[] = {
        {"Characters/uncle", true}, {"uncle", true}, {"../etc/passwd", false}, {"Characters/../../x", false},
        {"/abs", false}, {"a\\b", false}, {"", false}, {"a//b", false}, {"C:x", false}, {"./x", false},
    };
    for (auto& c : cases) EXPECT_EQ(Resources::IsSafeName(c.name), c.safe) << c.name;
    LogCapture log;
    EXPECT_EQ(Resources::Load("../secret"), nullptr);
    EXPECT_TRUE(log.HasErrors());
}

} // namespace
