/*
 * Covers scene loading, objects that survive it, and moves within the hierarchy. The fixture sets
 * up a build list whose scenes each create a Profile and a Marker, and both write to gEvents when
 * destroyed, which shows what a load removed and in what order. A load asked for between frames
 * happens at once. One asked for during a frame, or through LoadSceneAsync, is finished by the
 * next Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {

// Kept outside the components because it is read after they are gone. SetUp empties it for each
// test.
std::vector<std::string> gEvents;

// The persistent-singleton pattern: a later copy destroys its own object, the rest of its hook still runs.
class Profile : public Component {
public:
    // Static, so it outlives the world of a single test. SetUp resets it, or the next test would
    // start with the previous test's handle.
    static Ref<Profile> Instance;
    bool hookFinished = false;
    void OnCreate() override {
        if (Instance) {
            // Destroy waits for the end of a frame, so this component is still alive when the line
            // after the branch writes to it.
            world().Destroy(Object());
        } else {
            Instance = Self<Profile>();
            world().DontDestroyOnLoad(Object());
        }
        hookFinished = true;
    }
    void OnDestroy() override { gEvents.push_back("profile.destroy"); }
};
Ref<Profile> Profile::Instance;

class Marker : public Component {
public:
    void OnDestroy() override { gEvents.push_back(gameObject().Name() + ".destroy"); }
};

// Asks for a scene change from its update; the load must wait for the end of the frame.
class Loader : public Component {
public:
    int target = 1;
    bool lateRan = false;
    // Asks again on every update. One frame is enough, since the load removes this component along
    // with its scene.
    void OnUpdate() override { world().LoadScene(target); }
    void OnLateUpdate() override { lateRan = true; }
};

class ScenesTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        gEvents.clear();
        Profile::Instance = {};
        // The inner lambda copies the name because the world calls it later, after this helper and
        // its argument are gone.
        auto scene = [](std::string name) {
            return SceneEntry{name, [name](World& w, Scene&) {
                                  auto p = w.CreateObject("profile");
                                  p->AddComponent<Profile>();
                                  w.CreateObject(name + "-object")->AddComponent<Marker>();
                                  return true;
                              }};
        };
        // Positions in the first list are the build indexes: Start is 0, Menu 1 and Unbuilt 2.
        // Unbuilt has no build function, so it is listed but cannot be loaded. TestScene is in the
        // second list, which is numbered from kFirstExtraScene.
        world.SetBuildList({scene("Start"), scene("Menu"), SceneEntry{"Unbuilt", nullptr}},
                           {scene("TestScene")});
    }
};

TEST_F(ScenesTest, PersistentSingletonSurvivesAndLaterCopiesDestroyThemselves) {
    ASSERT_TRUE(world.LoadScene(0));
    Ref<Profile> first = Profile::Instance;
    ASSERT_TRUE(first);
    ASSERT_TRUE(world.LoadScene("Menu"));
    Step();   // the copy's destroy happens at the end of a frame
    EXPECT_EQ(Profile::Instance, first);
    EXPECT_TRUE(first);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(world.FindObjectsOfType<Profile>().size(), 1u);
    // Start-object goes with its scene, then Menu's copy of the profile at the end of the step.
    // The first profile adds no entry because it was kept across the load.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Start-object.destroy", "profile.destroy"}));
    EXPECT_TRUE(first->hookFinished);
}

TEST_F(ScenesTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    world.LoadScene(0);
    auto loader = world.CreateObject("loader")->AddComponent<Loader>();
    // Loader asks for index 1 during this frame. By the time Step returns, the change is done and
    // its own handle is empty.
    Step();
    EXPECT_TRUE(gEvents.empty() == false);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 1);
    EXPECT_FALSE(loader) << "the old scene's objects are gone";
}

TEST_F(ScenesTest, AsyncLoadReportsDoneAfterTheLoad) {
    world.LoadScene(0);
    auto op = world.LoadSceneAsync("TestScene");
    ASSERT_TRUE(op);
    // The operation exists but nothing has changed yet. Index 0 stays active until the step.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 0);
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.ActiveScene().Name(), "TestScene");
    EXPECT_EQ(world.ActiveSceneBuildIndex(), World::kFirstExtraScene);
    // Reloading must also work for a scene outside the main list, and it takes effect without a
    // step.
    ASSERT_TRUE(world.ReloadScene());
    EXPECT_EQ(world.ActiveScene().Name(), "TestScene");
}

TEST_F(ScenesTest, UnknownOrUnbuiltScenesChangeNothing) {
    world.LoadScene(0);
    // The unary plus turns each lambda into a plain function pointer, which gives the list one
    // common element type.
    for (auto attempt : {+[](World& w) { return w.LoadScene(7); }, +[](World& w) { return w.LoadScene("Nope"); },
                         +[](World& w) { return w.LoadScene("Unbuilt"); },
                         +[](World& w) { return w.LoadSceneAsync(-1) != nullptr; }}) {
        LogCapture log;
        EXPECT_FALSE(attempt(world));
        EXPECT_TRUE(log.HasErrors());
        // A wrongly queued load would take effect only here, so the scene is checked after the
        // step.
        Step();
        EXPECT_EQ(world.ActiveSceneBuildIndex(), 0);
        EXPECT_TRUE(world.Find("Start-object"));
    }
}

TEST_F(ScenesTest, HasSceneAnswersQuietlyForBuiltScenesOnly) {
    LogCapture log;
    EXPECT_TRUE(world.HasScene(0));
    EXPECT_TRUE(world.HasScene(World::kFirstExtraScene));
    // Index 2 is inside the list, so the answer must depend on the scene having a build function
    // and not on the range alone.
    EXPECT_FALSE(world.HasScene(2)) << "in the list, not built";
    EXPECT_FALSE(world.HasScene(7));
    EXPECT_FALSE(world.HasScene(-1));
    EXPECT_FALSE(log.HasErrors()) << "asking is not a failed load";
}

TEST_F(ScenesTest, SiblingOrderAndHierarchyMovesKeepWorldPose) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& c = Make("c", &a.transform());
    auto& d = Make("d", &a.transform());
    // c was added first, so moving d to the front gives the order d, c and puts c at index 1.
    d.transform().SetAsFirstSibling();
    EXPECT_EQ(a.transform().Child(0), &d.transform());
    EXPECT_EQ(c.transform().SiblingIndex(), 1);

    a.transform().SetPosition({1, 0, 0});
    a.transform().SetEulerAngles({0, 90, 0});
    // Turning a by 90 degrees about y points its local z along world x, so c ends up at x = 1 + 2
    // = 3.
    c.transform().SetLocalPosition({0, 0, 2});   // 2 m in front of a, which faces +x
    EXPECT_NEAR(c.transform().Position().x, 3.f, 1e-5f);
    c.transform().SetParent(&b.transform());
    EXPECT_NEAR(c.transform().Position().x, 3.f, 1e-5f) << "world pose is kept on reparenting";
    EXPECT_EQ(world.Find("b/c"), c.Self());
    // The former child becomes a root: it has no parent, and it is not destroyed.
    a.transform().DetachChildren();
    EXPECT_EQ(a.transform().ChildCount(), 0);
    EXPECT_EQ(d.transform().Parent(), nullptr);
}

} // namespace
