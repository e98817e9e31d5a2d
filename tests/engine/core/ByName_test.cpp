// Calls, reads and writes by declared name: exact parameter lists, and what a registration lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ByName.h"
#include "engine/core/Log.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {

// A type of the test's own, to show that a method signature may include an enum.
enum class Kind { Soft, Hard };

// Writes each call down as text with its arguments, so one comparison checks which methods ran, in
// what order and with which values.
class Receiver final : public Component {
public:
    std::vector<std::string> calls;
    float health = 100.f;
    bool hiding = false;
    ObjectRef mount;
    void Hit(int amount) { calls.push_back("Hit " + std::to_string(amount)); }
    // Stores tenths of a second as a whole number to avoid comparing float text: 1.5 becomes "Stun
    // 15".
    void Stun(float seconds) { calls.push_back("Stun " + std::to_string(int(seconds * 10))); }
    void Reset() { calls.push_back("Reset"); }
    void Struck(float amount, vec3 from, bool byPlayer) {
        calls.push_back("Struck " + std::to_string(int(amount)) + (from.x > 0.f ? " +x" : " -x") + (byPlayer ? " player" : " bot"));
    }
    void Tagged(float seconds, Kind kind) { calls.push_back("Tagged " + std::to_string(int(seconds)) + (kind == Kind::Hard ? " hard" : " soft")); }
};

// The handles carry the expected types as template arguments, so a caller needs no access to the
// class. Nothing ties them to Receiver at compile time; a wrong name or type shows up only when
// the registry is asked.
constexpr TypeName kReceiver{"ByNameReceiver"};
constexpr TypeName kAbsent{"ByNameAbsent"};
constexpr MethodName<int> kHit{"Hit"};
// Shares its name with kHit but expects a float, while the registered method takes an int. The
// tests use it as the mismatched caller.
constexpr MethodName<float> kHitAsFloat{"Hit"};
constexpr MethodName<float> kStun{"Stun"};
constexpr MethodName<> kReset{"Reset"};
constexpr MethodName<float, vec3, bool> kStruck{"Struck"};
constexpr MethodName<float, Kind> kTagged{"Tagged"};
constexpr FieldName<float> kHealth{"health"};
constexpr FieldName<bool> kHiding{"hiding"};
constexpr FieldName<ObjectRef> kMount{"mount"};

class ByNameTest : public testsupport::WorldTest {
protected:
    // GoogleTest runs this once before the first test of the suite, so the type is registered once
    // for all of them. kAbsent is deliberately left out.
    static void SetUpTestSuite() {
        TypeRegistry::Global()
            .Add<Receiver>(std::string(kReceiver.name))
            .Field("health", &Receiver::health)
            .Field("hiding", &Receiver::hiding)
            .Field("mount", &Receiver::mount)
            .Method("Hit", &Receiver::Hit)
            .Method("Stun", &Receiver::Stun)
            .Method("Reset", &Receiver::Reset)
            .Method("Struck", &Receiver::Struck)
            .Method("Tagged", &Receiver::Tagged);
    }
    // The object belongs to the fixture's world, so the returned reference is good only while that
    // object exists.
    Receiver& Spawn() { return *Make("Target").AddComponent<Receiver>(); }
};

TEST_F(ByNameTest, CallsWithTheDeclaredParametersOnly) {
    Receiver& r = Spawn();
    LogCapture log;
    EXPECT_TRUE(ByName::Call(r, kHit, 7));
    EXPECT_TRUE(ByName::Call(r, kStun, 1.5f));
    EXPECT_TRUE(ByName::Call(r, kReset));
    EXPECT_TRUE(ByName::Call(r, kStruck, 3.f, vec3(1.f, 0.f, 0.f), true));
    EXPECT_TRUE(ByName::Call(r, kTagged, 2.f, Kind::Hard));
    // Checked before the refusals below, because they log errors into the same capture.
    EXPECT_FALSE(log.HasErrors());
    // The receiver declared Hit(int): a caller that expects Hit(float) is refused, loudly.
    EXPECT_FALSE(ByName::Call(r, kHitAsFloat, 7.f));
    // A name that was never registered is refused in the same way as a wrong parameter list:
    // false, plus a log line with the signature asked for.
    EXPECT_FALSE(ByName::Call(r, MethodName<>{"Missing"}));
    EXPECT_TRUE(log.Contains("ByNameReceiver has no registered method Hit(float)"));
    EXPECT_TRUE(log.Contains("Missing()"));
    // Five entries for seven attempts: the two refused calls never reached the receiver.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Hit 7", "Stun 15", "Reset", "Struck 3 +x player", "Tagged 2 hard"}));
}

TEST_F(ByNameTest, ASceneBindingCannotCallAMethodOfSeveralParameters) {
    Receiver& r = Spawn();
    LogCapture log;
    // Invoke returns true here although Struck does not run, so the result alone does not tell
    // whether the method was called. The log line and the empty call list do.
    EXPECT_TRUE(TypeRegistry::Global().Invoke(r, "Struck", 3.f));
    EXPECT_TRUE(log.Contains("ByNameReceiver.Struck takes several arguments"));
    EXPECT_TRUE(r.calls.empty());
    // The float 4 is converted to the int that Hit takes. ByName::Call refuses the same mismatch,
    // as the test above shows with kHitAsFloat.
    EXPECT_TRUE(TypeRegistry::Global().Invoke(r, "Hit", 4.f));   // scene data keeps its conversions
    EXPECT_EQ(r.calls, std::vector<std::string>{"Hit 4"});
}

TEST_F(ByNameTest, ReadsAndWritesFieldsOfTheDeclaredType) {
    Receiver& r = Spawn();
    auto& anchor = Make("Anchor");
    r.mount = anchor.Self();
    // Get returns an optional, and an empty one never equals a plain value, so this checks both
    // that the field was found and what it holds.
    EXPECT_EQ(ByName::Get(r, kHealth), 100.f);
    EXPECT_TRUE(ByName::Set(r, kHiding, true));
    EXPECT_TRUE(r.hiding);
    EXPECT_EQ(ByName::Get(r, kMount), ObjectRef(&anchor));
    LogCapture log;
    // The name exists but the type differs, so the result is empty and the float is not turned
    // into a bool.
    EXPECT_EQ(ByName::Get(r, FieldName<bool>{"health"}), std::nullopt);   // a float, not a bool
    // An unknown field makes Set return false.
    EXPECT_FALSE(ByName::Set(r, FieldName<float>{"armour"}, 1.f));
    EXPECT_TRUE(log.HasErrors());
}

TEST_F(ByNameTest, FindsOnlyThatRegisteredType) {
    auto& parent = Make("Parent");
    auto& child = Make("Child", &parent.transform());
    Receiver& r = *child.AddComponent<Receiver>();
    // The receiver sits on the child. Find looks at the given object alone, while FindInChildren
    // goes down the hierarchy.
    EXPECT_EQ(ByName::Find(parent, kReceiver), nullptr);
    EXPECT_EQ(ByName::FindInChildren(parent, kReceiver), &r);
    // An unregistered type name gives null even on an object that has components.
    EXPECT_EQ(ByName::Find(child, kAbsent), nullptr);
}

// The check a name test runs: a declared use is met only by the exact operation.
TEST_F(ByNameTest, MissingNamesWhatTheRegistrationLacks) {
    // An empty string means the registration meets the declared use. Anything else is a sentence
    // saying what is lacking.
    EXPECT_EQ(ByName::Missing(Use(kReceiver, kHit)), "");
    EXPECT_EQ(ByName::Missing(Use(kReceiver, kStruck)), "");
    EXPECT_EQ(ByName::Missing(Use(kReceiver, kHealth)), "");
    EXPECT_EQ(ByName::Missing(Use(kReceiver, kMount)), "");
    // The note in brackets appears when the name exists with another parameter list. Jump, below,
    // is unknown altogether and gets no note.
    EXPECT_EQ(ByName::Missing(Use(kReceiver, kHitAsFloat)), "ByNameReceiver has no method Hit(float) (its parameters differ)");
    // A matching start is not enough: Struck takes a third parameter, so (float, vec3) is refused.
    EXPECT_EQ(ByName::Missing(Use(kReceiver, MethodName<float, vec3>{"Struck"})),
              "ByNameReceiver has no method Struck(float, vec3) (its parameters differ)");
    EXPECT_EQ(ByName::Missing(Use(kReceiver, MethodName<>{"Jump"})), "ByNameReceiver has no method Jump()");
    // For a field, the message gives both the type asked for and the type registered.
    EXPECT_EQ(ByName::Missing(Use(kReceiver, FieldName<bool>{"health"})), "ByNameReceiver has no bool field health (it is float)");
    EXPECT_EQ(ByName::Missing(Use(kAbsent, kHit)), "");   // not registered: nothing to hold it against
}

} // namespace
