/*
 * Tests content loading end to end: fixture folders are checked, scenes are built into a World,
 * and the result is read back through object references. Holder is the component the JSON fills
 * in, so Register has to run before content naming it is built. The good fixture covers
 * references, templates, overrides and copies, while the broken one and the inline JSON cover
 * refusals. Failures come back as lines of text in a problems list, which AnyContains searches for
 * a place and a message together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/JsonFile.h"

#include <functional>
#include <ostream>

using namespace eng;

namespace {

// Has one field for each kind the tests load: a single reference, a list of references, a number
// and a template. The JSON reaches them by the names given in Register.
class Holder : public Component {
public:
    ObjectRef target;
    std::vector<ObjectRef> targets;
    int count = 0;
    Prefab crate;
};

// Adds to the process-wide registry. Several tests call this, so when they share a process the
// same type and fields are added again under the same names.
void Register() {
    TypeRegistry::Global().Add<Holder>("Holder").Field("target", &Holder::target).Field("targets", &Holder::targets)
        .Field("count", &Holder::count)
        .Field("crate", &Holder::crate);
}

// The macro comes from the build and must expand to a string. The trailing slash lets a test
// append just a folder name, such as "good".
const std::string kFixtures = std::string(WHEELHERO_TEST_FIXTURES) + "/content/";

// Both pieces must occur in the same line. A place from one problem and a message from another do
// not count as a match.
bool AnyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (auto& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

TEST(ContentTest, GoodContentLoadsWithReferencesTemplatesAndOverrides) {
    Register();
    std::vector<std::string> problems;
    // Check also leaves the content in place: the project settings, build list and scenes used
    // below come from this call, so nothing after it makes sense if it fails. The message tests
    // for an empty list because problems[0] would then be undefined.
    ASSERT_TRUE(Content::Check(kFixtures + "good", problems)) << (problems.empty() ? "" : problems[0]);
    EXPECT_FALSE(Content::Project().LayersCollide(Layers::NameToLayer("Player"), Layers::NameToLayer("Ground")));
    EXPECT_TRUE(Content::Project().LayersCollide(0, Layers::NameToLayer("Ground")));

    World world;
    // LoadScene finds scenes by name in these lists, so they must be set first.
    world.SetBuildList(Content::BuildList(), Content::ExtraScenes());
    ASSERT_TRUE(world.LoadScene("Start"));
    ObjectRef hero = world.Find("Hero");
    ObjectRef box = world.Find("Box");
    ASSERT_TRUE(hero && box);
    // Hero's reference points into another object's hierarchy, so it can resolve only if Box and
    // its child are part of the same build.
    EXPECT_EQ(hero->GetComponent<Holder>()->target, world.Find("Box/Lid"));
    EXPECT_EQ(box->GetComponent<Holder>()->count, 7);
    EXPECT_EQ(box->GetComponent<Holder>()->target, world.Find("Box/Lid")) << "template refs are relative to the instance";
    EXPECT_NEAR(world.Find("Box/Lid")->transform().Position().x, 5.f, 1e-5f);

    // An instance's override replaces the template's references outright: a reference cleared stays
    // cleared, and a longer list is filled from its own paths alone.
    ObjectRef emptied = world.Find("Emptied");
    ASSERT_TRUE(emptied);
    const Holder& overridden = *emptied->GetComponent<Holder>();
    EXPECT_FALSE(overridden.target);
    ObjectRef lid = world.Find("Emptied/Lid");
    // Four entries that alternate between the child and the instance root. An entry left over from
    // the template, or a path resolved against another object, would change the list and fail the
    // comparison.
    EXPECT_EQ(overridden.targets, (std::vector<ObjectRef>{lid, emptied, lid, emptied}));

    // A template field instantiates with its own references rewired to the copy.
    ObjectRef copy = world.Instantiate(hero->GetComponent<Holder>()->crate, vec3(0, 0, 9), quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    // The target's parent must be the new copy itself. A reference still aimed at the template or
    // at another instance would have a different parent.
    EXPECT_EQ(copy->GetComponent<Holder>()->target->transform().Parent(), &copy->transform());
    // Copies a live object instead of a template. Plain values such as count carry over, while a
    // reference inside the copied hierarchy must move to the clone's own child.
    ObjectRef clone = world.Instantiate(box);
    EXPECT_EQ(clone->GetComponent<Holder>()->count, 7);
    EXPECT_EQ(clone->GetComponent<Holder>()->target->transform().Parent(), &clone->transform());

    EXPECT_FALSE(world.LoadScene("Later")) << "a scene not built yet is refused";
    // The refused load must leave the current scene active.
    EXPECT_EQ(world.ActiveScene().Name(), "Start");
}

TEST(ContentTest, CheckerReportsEveryProblemWithFileAndPath) {
    Register();
    std::vector<std::string> problems;
    {
        // Captures the log while the broken folder is checked. The inner block ends the capture
        // before the expectations below run.
        LogCapture quiet;
        EXPECT_FALSE(Content::Check(kFixtures + "broken", problems));
    }
    // Each row pairs a place with a message, and both must appear in one reported line. Faults in
    // several files are expected from a single Check, so it has to carry on after the first one.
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

// One runaway input: templates to register first, the scene that uses them, the message expected,
// and a ceiling on what the refused build leaves behind.
struct BuildLimitCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> templates;   // name, object description
    std::string scene;                                            // the scene's objects list
    const char* problem;
    size_t maxObjects;                                            // what the build may leave in the scene
    // GoogleTest prints parameters through this operator, so a failing case shows its short name
    // and not its contents, which can be very long.
    friend std::ostream& operator<<(std::ostream& out, const BuildLimitCase& c) { return out << c.name; }
};

// Wraps from the inside out, so the result has depth + 1 objects: a depth of 2 gives n, then n,
// then leaf. Building the text in a loop keeps the helper itself from recursing.
std::string NestedChildren(int depth) {
    std::string text = "{\"name\": \"leaf\"}";
    for (int i = 0; i < depth; ++i) text = "{\"name\": \"n\", \"children\": [" + text + "]}";
    return text;
}

class BuildLimits : public testing::TestWithParam<BuildLimitCase> {};

// Content that once crashed the builder or fanned out to millions of objects is refused with a message.
TEST_P(BuildLimits, RefusesRunawayContent) {
    const auto& c = GetParam();
    Register();
    for (const auto& [name, object] : c.templates) {
        // Templates are stored as parsed JSON under the same name that the "template" keys use.
        // Parsing does not follow those keys, so a template that names itself still parses and the
        // loop shows up only in the build.
        auto parsed = JsonFile::Parse(object, name);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        Assets::Add<PrefabData>(name, std::make_shared<const PrefabData>(PrefabData{name, name + ".json", parsed.value}));
    }
    World world;
    // The explicit limits have to let the deepest case through the parser: 10000 nested children
    // put an object and a list at every level. The refusal under test must come from the builder.
    auto scene = JsonFile::Parse("{\"objects\": [" + c.scene + "]}", "limits.json", {size_t(1) << 24, 30000});
    ASSERT_TRUE(scene.Ok()) << scene.error;
    std::vector<std::string> problems;
    // The return value alone is not enough, since a refused build may leave some objects in the
    // scene. They are counted below.
    EXPECT_FALSE(Content::BuildSceneJson(world, world.ActiveScene(), scene.value, "limits.json", &problems));
    EXPECT_TRUE(AnyContains(problems, ".json", c.problem)) << (problems.empty() ? "no problem" : problems[0]);
    size_t objects = 0;
    // A std::function is used because a lambda cannot call itself by name. It counts the given
    // transform and everything beneath it.
    std::function<void(Transform*)> count = [&](Transform* t) {
        ++objects;
        for (Transform* child : t->Children()) count(child);
    };
    for (Transform* root : world.ActiveScene().Roots()) count(root);
    // An upper bound, not an exact count, so the builder may stop earlier or remove what it made.
    EXPECT_LE(objects, c.maxObjects);
}

// The ceilings follow from the shapes. Twin allows a root and two children, 3 objects; A holding B
// holding two more A allows 4. The fan has no loop and is only three templates deep, but 60 x 60 x
// 60 gives 216000 leaves, so only the limit on total objects can stop it.
INSTANTIATE_TEST_SUITE_P(Cases, BuildLimits, testing::Values(
    BuildLimitCase{"TemplateOfItselfTwice", {{"Loop/Twin", R"({"name": "T", "children": [{"template": "Loop/Twin"}, {"template": "Loop/Twin"}]})"}},
                   R"({"template": "Loop/Twin"})", "template \"Loop/Twin\" contains itself", 3},
    BuildLimitCase{"TemplatesOfEachOther", {{"Loop/A", R"({"name": "A", "children": [{"template": "Loop/B"}]})"},
                                            {"Loop/B", R"({"name": "B", "children": [{"template": "Loop/A"}, {"template": "Loop/A"}]})"}},
                   R"({"template": "Loop/A"})", "template \"Loop/A\" contains itself", 4},
    BuildLimitCase{"ChildrenTenThousandDeep", {}, NestedChildren(10000), "nest deeper than 64 levels", 64},
    BuildLimitCase{"WideFanOutOfDistinctTemplates",
                   {{"Fan/L0", R"({"name": "L", "children": [)" + [] { std::string s; for (int i = 0; i < 60; ++i) s += (i ? "," : "") + std::string(R"({"template": "Fan/L1"})"); return s; }() + "]}"},
                    {"Fan/L1", R"({"name": "M", "children": [)" + [] { std::string s; for (int i = 0; i < 60; ++i) s += (i ? "," : "") + std::string(R"({"template": "Fan/L2"})"); return s; }() + "]}"},
                    {"Fan/L2", R"({"name": "N", "children": [)" + [] { std::string s; for (int i = 0; i < 60; ++i) s += (i ? "," : "") + std::string(R"({"name": "x"})"); return s; }() + "]}"}},
                   R"({"template": "Fan/L0"})", "more than 100000 objects in one build", 100000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentTest, FieldErrorsNameTheKindAndNeverQuoteTheValue) {
    Register();
    World world;
    const std::string huge = std::string(20000, 'z');
    // 4294967296 is 2 to the power 32, too large for a 32-bit int, and 1e39 is above the largest
    // float, about 3.4e38. The 20000-character string appears both as a plain value and inside a
    // list, so a message that quoted either would be huge.
    auto scene = JsonFile::Parse(R"({"objects": [{"name": "Box", "layer": 4294967296, "position": [1, 1e39, 0], "components": [
        {"type": "Holder", "fields": {"count": 4294967296, "target": ")" + huge + R"(", "crate": [")" + huge + R"("]}}]}]})", "fields.json");
    ASSERT_TRUE(scene.Ok()) << scene.error;
    std::vector<std::string> problems;
    EXPECT_FALSE(Content::BuildSceneJson(world, world.ActiveScene(), scene.value, "fields.json", &problems));
    // All five faults sit on one object, so a build that stopped at the first would miss the later
    // expectations.
    EXPECT_TRUE(AnyContains(problems, "Holder.count", "expected int, got a number outside its range"));
    EXPECT_TRUE(AnyContains(problems, "Holder.target", "got a string"));
    EXPECT_TRUE(AnyContains(problems, "Holder.crate", "got a list"));
    EXPECT_TRUE(AnyContains(problems, "Box", "\"layer\" must be a layer name or index"));
    EXPECT_TRUE(AnyContains(problems, "Box", "\"position\" must be"));
    // With a 20000-character value in the input, a limit of 300 proves the value was not copied
    // into the message. The failure text is cut to 200 characters for the same reason.
    for (const auto& p : problems) EXPECT_LT(p.size(), 300u) << p.substr(0, 200);
}

TEST(ContentTest, ResourceNamesFromOutsideNeverClimbOutOfTheStore) {
    // The refused names cover parent steps at the start and in the middle, a leading slash, a
    // backslash, an empty name, an empty segment, a colon and a "." segment.
    struct Case { const char* name; bool safe; } cases[] = {
        {"Characters/uncle", true}, {"uncle", true}, {"../etc/passwd", false}, {"Characters/../../x", false},
        {"/abs", false}, {"a\\b", false}, {"", false}, {"a//b", false}, {"C:x", false}, {"./x", false},
    };
    for (auto& c : cases) EXPECT_EQ(Resources::IsSafeName(c.name), c.safe) << c.name;
    LogCapture log;
    // Load must apply the same rule itself: it returns null and logs an error.
    EXPECT_EQ(Resources::Load("../secret"), nullptr);
    EXPECT_TRUE(log.HasErrors());
}

} // namespace
