/*
 * Gives the physics tests a world with the physics types registered, helpers that build one named
 * object per call, and a component that logs contacts. A derived fixture calls PhysicsTest::SetUp
 * first and builds its scene after it. The helpers add the collider first and set its size, radius
 * or trigger flag afterwards, then hand back a Ref so that a test can change it further. Frames
 * are then advanced with StepPhysics.
 */
#pragma once
// Small physics scenes built from code on the real Bullet world.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace physicstest {

// Writes every contact hook it hears as "<hook>:<other object>".
class Recorder : public eng::Component {
public:
    // Entries stay in the order heard, so tests can check the sequence as well as the counts. Only
    // the object's name is kept, so two colliders on one object give equal entries.
    std::vector<std::string> events;
    void OnTriggerEnter(eng::Collider& c) override { Add("trigger-enter", c); }
    void OnTriggerStay(eng::Collider& c) override { Add("trigger-stay", c); }
    void OnTriggerExit(eng::Collider& c) override { Add("trigger-exit", c); }
    void OnCollisionEnter(const eng::Collision& c) override { events.push_back("collision-enter:" + c.gameObject->Name()); }
    void OnCollisionExit(const eng::Collision& c) override { events.push_back("collision-exit:" + c.gameObject->Name()); }
    // Matches the whole entry, so the caller passes hook and name together, as in
    // "trigger-enter:Gate".
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }

private:
    void Add(const char* hook, eng::Collider& c) { events.push_back(std::string(hook) + ":" + c.gameObject().Name()); }
};

class PhysicsTest : public testsupport::WorldTest {
protected:
    // At 0.02 s, 50 steps make one second of simulated time.
    static constexpr float kStep = 0.02f;   // one physics step per frame

    void SetUp() override { eng::RegisterPhysicsTypes(); }
    eng::PhysicsWorld& Physics() { return world.GetModule<eng::PhysicsWorld>(); }

    eng::Ref<eng::BoxCollider> Box(const std::string& name, eng::vec3 position, eng::vec3 size, int layer = 0,
                                   bool trigger = false) {
        auto& o = Make(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        auto box = o.AddComponent<eng::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    eng::Ref<eng::SphereCollider> Sphere(const std::string& name, eng::vec3 position, float radius, int layer = 0,
                                         bool trigger = false) {
        auto& o = Make(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        auto s = o.AddComponent<eng::SphereCollider>();
        s->radius = radius;
        s->isTrigger = trigger;
        return s;
    }
    // A 2 m capsule whose transform sits at its feet.
    eng::Ref<eng::CharacterController> Capsule(eng::vec3 feet) {
        auto& o = Make("Player");
        o.transform().SetPosition(feet);
        auto cc = o.AddComponent<eng::CharacterController>();
        // Raises the capsule's middle 1 m above the transform, so a position of y = 0 puts the
        // feet on a floor whose top is at 0.
        cc->center = {0, 1, 0};
        return cc;
    }
    void StepPhysics(int steps) { Step(steps, kStep); }
};

} // namespace physicstest
