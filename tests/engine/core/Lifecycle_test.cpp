/*
 * Checks when component hooks run and when destroyed objects really go away. Recorder turns each
 * hook into a line of text, Trace adds it to the list of the running test, and Expect compares
 * that list and empties it for the next stage. Tests move time forward with Step, one frame per
 * call. The later tests follow handles to freed slots and the timing of competing destroy
 * requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <utility>

#include "engine/core/World.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// Points at the running test's list and is null between tests. Trace drops its line when it is
// null, so a hook that runs outside a test does no harm.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

class Recorder : public Component {
public:
    // Stays "?" through create and enable, because AddComponent runs those hooks before the caller
    // can set a tag.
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
        // Later updates return here, so exactly one object is spawned however many frames follow.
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
    // The world lives in the base fixture and is destroyed after trace, which belongs to this
    // class. Hooks that run during that teardown would write to a dead list if the pointer were
    // still set.
    void TearDown() override { gTrace = nullptr; }
    Ref<Recorder> AddRecorder(GameObject& o, const std::string& tag) {
        auto r = o.AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    // Clears after comparing, so each call lists just what happened since the previous one.
    void Expect(std::vector<std::string> expected) {
        EXPECT_EQ(trace, expected);
        trace.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto& o = Make("a");
    // The expected lines below show no fixed step in the first frame and one in each of the next
    // two, ahead of the update.
    world.time().fixedDeltaTime = 1.f / 60.f;
    AddRecorder(o, "A");
    // AddComponent's created/enabled hooks run with the tag still at its default.
    Expect({"?.create", "?.enable"});
    Step();
    Expect({"A.start", "A.update", "A.late"});
    Step();
    Expect({"A.fixed", "A.update", "A.late"});
    // Destroy only marks the object. The whole next frame still runs its hooks, and disable and
    // destroy come after the late update.
    world.Destroy(o.Self());
    EXPECT_TRUE(o.Self());   // still readable until the end of the frame
    Step();
    Expect({"A.fixed", "A.update", "A.late", "A.disable", "A.destroy"});
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
    auto& o = Make("spawner");
    o.AddComponent<Spawner>();
    // The spawned object gets create and enable at once, in the middle of the frame, but no start
    // or update. Those wait for the second Step, by which time the tag is "S".
    Step();
    Expect({"?.create", "?.enable"});
    Step();
    Expect({"S.start", "S.update", "S.late"});
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    auto& parent = Make("parent");
    auto& child = Make("child", &parent.transform());
    // The child itself is never switched off. An inactive parent is enough to hold back even its
    // create hook.
    parent.SetActive(false);
    AddRecorder(child, "C");
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_TRUE(trace.empty());
    parent.SetActive(true);
    Expect({"C.create", "C.enable"});
    // Create runs once, on the first activation. Switching off and on again gives only disable and
    // enable, and start still waits for a frame.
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
    ObjectRef parentRef = parent.Self();
    ObjectRef childRef = child.Self();
    world.Destroy(parent.Self());
    world.Destroy(parent.Self());   // harmless
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.Get(), nullptr);

    // A freed slot is reused with a new generation: the old handle to that very slot stays empty.
    auto& fresh = Make("fresh");
    // A handle is a slot index plus a generation. Reusing a slot changes the generation, which is
    // how an old handle can tell that its object is gone.
    const HandleId now = fresh.Self().Id();
    // Either of the two freed slots may be reused, so this picks the old handle whose index
    // matches the new object's.
    const ObjectRef& old = now.index == parentRef.Id().index ? parentRef : childRef;
    ASSERT_EQ(old.Id().index, now.index) << "the new object took a slot no destroyed object had";
    EXPECT_NE(old.Id().generation, now.generation);
    EXPECT_TRUE(fresh.Self());
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);

    auto freshRc = AddRecorder(fresh, "F");
    // The same check for components. Without a shared slot, the empty old handle would prove
    // nothing about generations.
    ASSERT_EQ(freshRc.Id().index, rc.Id().index) << "the new component took a slot the old recorder did not have";
    EXPECT_TRUE(freshRc);
    EXPECT_FALSE(rc);
}

// Destroy requests made between frames: (frames stepped before the request, delay in frames; 0 is at
// once). The earliest request wins; a later one never postpones an earlier one.
struct DestroyCase : testsupport::NamedCase {
    // Pairs of frame number and delay. Requests with the same frame number are made in list order
    // before that frame is stepped.
    std::vector<std::pair<int, float>> requests;
    int goneAfter;   // frames stepped when the object is gone
};
class DestroyRule : public testsupport::WorldTest, public testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyRule, TheEarliestRequestWins) {
    const auto& c = GetParam();
    ObjectRef r = Make("timed").Self();
    int stepped = 0;
    // The limit of 40 ends the loop if the object is never destroyed, and the check after it then
    // fails. It must stay above the largest goneAfter.
    while (stepped < 40 && r) {
        for (auto& [at, frames] : c.requests)
            if (at == stepped) world.Destroy(r, frames * kFrame);
        Step();
        ++stepped;
    }
    EXPECT_FALSE(r);
    EXPECT_EQ(stepped, c.goneAfter);
}

// Half frames put each deadline between two frames, so rounding cannot move it: 10.5 frames is
// over by the 11th step. In LaterTimedNeverPostpones the second request would end at frame 25.5,
// so the first one wins at 11. An immediate request made after 4 steps takes effect in the 5th.
INSTANTIATE_TEST_SUITE_P(Requests, DestroyRule,
                         testing::Values(DestroyCase{"OneTimed", {{0, 10.5f}}, 11},
                                         DestroyCase{"EarlierTimedAfterALaterOne", {{0, 30.5f}, {0, 6.5f}}, 7},
                                         DestroyCase{"LaterTimedNeverPostpones", {{0, 10.5f}, {5, 20.5f}}, 11},
                                         DestroyCase{"ImmediateAfterATimedOne", {{0, 30.5f}, {4, 0.f}}, 5},
                                         DestroyCase{"TimedAfterAnImmediateOne", {{0, 0.f}, {0, 30.5f}}, 1},
                                         DestroyCase{"ImmediateTwice", {{0, 0.f}, {0, 0.f}}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
