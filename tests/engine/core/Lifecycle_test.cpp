#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {

std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

class Recorder : public Component {
public:
    std::string tag = "?";
    void OnCreate() override { Trace(tag + ".create"); }
    void OnEnable() override { Trace(tag + ".enable"); }
    void OnStart() override { Trace(tag + ".start"); }
    void OnUpdate() override { Trace(tag + ".update"); }
    void OnLateUpdate() override { Trace(tag + ".late"); }
    void OnFixedUpdate() override { Trace(tag + ".fixed"); }
    void OnDisable() override { Trace(tag + ".disable"); }
    void OnDestroy() override { Trace(tag + ".destroy"); }
};

// Spawns a child object with its own recorder from inside its update, once.
class Spawner : public Component {
public:
    bool done = false;
    void OnUpdate() override {
        if (done) return;
        done = true;
        auto& o = *world().CreateObject("spawned");
        auto r = o.AddComponent<Recorder>();
        r->tag = "S";   // set right after creation: its first frame hook has not run yet
    }
};

class LifecycleTest : public testsupport::WorldTest {
protected:
    std::vector<std::string> trace;
    void SetUp() override { gTrace = &trace; }
    void TearDown() override { gTrace = nullptr; }
    Ref<Recorder> AddRecorder(GameObject& o, const std::string& tag) {
        auto r = o.AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    void Expect(std::vector<std::string> expected) {
        EXPECT_EQ(trace, expected);
        trace.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto& o = Make("a");
    world.time().fixedDeltaTime = 1.f / 60.f;
    AddRecorder(o, "A");
    // AddComponent's created/enabled hooks run with the tag still at its default.
    Expect({"?.create", "?.enable"});
    Step();
    Expect({"A.start", "A.update", "A.late"});
    Step();
    Expect({"A.fixed", "A.update", "A.late"});
    world.Destroy(o.Self());
    EXPECT_TRUE(o.Self());   // still readable until the end of the frame
    Step();
    Expect({"A.fixed", "A.update", "A.late", "A.disable", "A.destroy"});
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
    auto& o = Make("spawner");
    o.AddComponent<Spawner>();
    Step();
    Expect({"?.create", "?.enable"});
    Step();
    Expect({"S.start", "S.update", "S.late"});
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    auto& parent = Make("parent");
    auto& child = Make("child", &parent.transform());
    parent.SetActive(false);
    AddRecorder(child, "C");
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_TRUE(trace.empty());
    parent.SetActive(true);
    Expect({"C.create", "C.enable"});
    parent.SetActive(false);
    Expect({"C.disable"});
    parent.SetActive(true);
    Expect({"C.enable"});
    Step();
    Expect({"C.start", "C.update", "C.late"});
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndStaleHandlesReadEmpty) {
    auto& parent = Make("parent");
    auto& child = Make("child", &parent.transform());
    auto rc = AddRecorder(child, "C");
    ObjectRef childRef = child.Self();
    world.Destroy(parent.Self());
    world.Destroy(parent.Self());   // harmless
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.Get(), nullptr);
    // The freed slot is reused with a new generation: the old handle stays empty.
    auto& fresh = Make("fresh");
    EXPECT_TRUE(fresh.Self());
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, TimedDestroyKeepsFirstRequest) {
    auto& o = Make("timed");
    world.Destroy(o.Self(), 0.5f);
    world.Destroy(o.Self(), 0.1f);
    ObjectRef r = o.Self();
    StepSeconds(0.3f);
    EXPECT_TRUE(r);
    StepSeconds(0.3f);
    EXPECT_FALSE(r);
}

} // namespace
