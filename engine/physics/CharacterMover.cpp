/*
 * Moves a capsule through the Bullet world and reports what it touched. Move pushes the capsule
 * out of overlaps, then runs an attempt on a local copy of the position, so a failed step can be
 * dropped and tried again from the same start without the step height. The chosen attempt alone
 * reaches the collision object, the transform and the controller's state. Hits are collected along
 * the way and delivered last, because handlers may change or destroy the objects involved.
 */
#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InlineVector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

using physics::ToBt;
using physics::ToGlm;

// Keeps the nearest hit that faces the sweep. The collider index is set just before the base class
// records the hit, so index and hit fraction belong to the same contact.
struct PhysicsWorld::CharacterMover::SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    const Impl* impl;
    const btCollisionObject* self;
    btVector3 dir;
    int collider = -1;
    SweepCallback(const Impl* i, const btCollisionObject* s, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), impl(i), self(s), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        return impl->ObjectsMayPair(self, o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // After sliding, the motion runs along the wall and n.dot(dir) is near 0; counting that as
        // a hit would stop the capsule dead. Returning the current fraction leaves the search open
        // for other hits.
        if (n.dot(dir) > -0.02f) return m_closestHitFraction;   // grazing, or moving away
        // For a compound shape Bullet puts the child's index in m_triangleIndex; a simple shape
        // may come without shape info, which gives -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int c = impl->ColliderOf(r.m_hitCollisionObject, child);
        if (c < 0) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

// Finds the single deepest overlap and the vector that undoes it. A distance of -0.05 with a
// normal of (0, 1, 0) gives a push of (0, 0.05, 0).
struct PhysicsWorld::CharacterMover::Penetration final : btCollisionWorld::ContactResultCallback {
    const Impl* impl;
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    float deepest = 0.f;
    Penetration(const Impl* i, const btCollisionObject* s) : impl(i), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        return impl->ObjectsMayPair(self, o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        // Overlaps have negative distances and deepest starts at 0, so contacts that merely touch
        // or lie close are ignored.
        if (d < deepest) {
            deepest = d;
            // Bullet's normal points from the second body to the first, so it is flipped when the
            // capsule is the second.
            btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            push = n * -d;
        }
        return 0;
    }
};

PhysicsWorld::CharacterMover::SweepHit PhysicsWorld::CharacterMover::Sweep(int slot, vec3 from, vec3 delta, float skin) {
    Impl::ColliderSlot& s = impl_.colliders[size_t(slot)];
    SweepHit out;
    float length = glm::length(delta);
    // Too short to have a direction: reports no hit and no travel instead of dividing by almost
    // zero.
    if (length < 1e-6f) return out;
    vec3 dir = delta / length;
    btVector3 a = ToBt(from), b = ToBt(from + dir * (length + skin));
    SweepCallback cb(&impl_, s.object.get(), a, b);
    btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
    impl_.dynamics.convexSweepTest(static_cast<btConvexShape*>(s.shape.get()), ta, tb, cb, 0.f);
    // With length 1 and skin 0.02 the sweep covers 1.02; a hit at fraction 0.5 leaves 0.51 - 0.02
    // = 0.49 of free travel. A hit that still leaves the full length free counts as none.
    float free = cb.hasHit() ? float(cb.m_closestHitFraction) * (length + skin) - skin : length;
    if (!cb.hasHit() || free >= length) {
        out.travel = length;
        return out;
    }
    out.hit = true;
    // Something already closer than the skin makes free negative; the capsule then stays put
    // rather than backing off.
    out.travel = std::max(0.f, free);
    out.point = ToGlm(cb.m_hitPointWorld);
    out.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    out.collider = cb.collider;
    return out;
}

// Casts a short ray, from 5 cm above the contact to 5 cm below, shifted 1 cm away from the
// capsule's axis. At a flat ledge the capsule may report a normal y of 0.6, too steep for a 45
// degree limit (0.707), while the ray meets the top with 1. No surface under the ray means not
// walkable.
bool PhysicsWorld::CharacterMover::WalkableUnder(int slot, vec3 capsuleCenter, vec3 point, float minNormalY) {
    const Impl::ColliderSlot& s = impl_.colliders[size_t(slot)];
    vec3 out(point.x - capsuleCenter.x, 0.f, point.z - capsuleCenter.z);
    // A contact straight below the centre has no outward direction, so the ray is not shifted.
    out = glm::length(out) > 1e-5f ? glm::normalize(out) : vec3(0);
    btVector3 a = ToBt(point + out * 0.01f + vec3(0, 0.05f, 0)), b = a - btVector3(0, 0.1f, 0);
    struct Probe final : btCollisionWorld::ClosestRayResultCallback {
        const Impl* impl;
        const btCollisionObject* self;
        Probe(const Impl* i, const btCollisionObject* o, btVector3 f, btVector3 t)
            : ClosestRayResultCallback(f, t), impl(i), self(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != self && o->hasContactResponse() && impl->ObjectsMayPair(self, o);
        }
    } probe(&impl_, s.object.get(), a, b);
    impl_.dynamics.rayTest(a, b, probe);
    return probe.hasHit() && probe.m_hitNormalWorld.y() >= minNormalY;
}

// Refreshes the broadphase box with the transform, since other queries find the object through
// that box.
void PhysicsWorld::CharacterMover::Place(int slot, vec3 center) {
    Impl::ColliderSlot& s = impl_.colliders[size_t(slot)];
    s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    impl_.dynamics.updateSingleAabb(s.object.get());
}

CollisionFlags PhysicsWorld::CharacterMover::Move(CharacterController& cc, vec3 displacement) {
    impl_.Sync(false);
    // Leaving here skips the writes below, so velocity, flags and grounded state stay as they
    // were.
    if (cc.slot_ < 0) return CollisionFlags::None;
    const int slot = cc.slot_;
    Impl::ColliderSlot& s = impl_.colliders[size_t(slot)];
    if (!s.object) return CollisionFlags::None;
    Transform& t = cc.transform();
    // The centre is added without rotation or scale; SetPosition below subtracts it the same way,
    // and the two must stay matched.
    vec3 start = t.Position() + cc.center;
    vec3 pos = start;
    Place(slot, pos);
    const float skin = std::max(0.f, cc.skinWidth);
    // Smallest normal y that counts as ground: 45 degrees gives about 0.707, 0 accepts only level
    // ground.
    const float minNormalY = std::cos(std::clamp(cc.slopeLimit, 0.f, 90.f) * math::kDeg2Rad);

    // Out of anything we were put into (teleports, moved statics).
    for (int i = 0; i < 4; ++i) {
        // Each round undoes just the deepest overlap, as leaving one body can press the capsule
        // into another; the loop gives up after four.
        Penetration pen(&impl_, s.object.get());
        impl_.dynamics.contactTest(s.object.get(), pen);
        if (pen.deepest > -1e-4f) break;
        // The extra 1% carries the capsule just past the surface: an overlap of 0.1 m moves it
        // 0.101 m.
        pos += ToGlm(pen.push) * 1.01f;
        Place(slot, pos);
    }

    struct Pending {
        SweepHit hit;
        float moved;
    };
    // Result of one trial run. Nothing in it touches the controller, so a rejected step leaves no
    // trace, its hits included.
    struct Attempt {
        vec3 pos;
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
        bool steepLanding = false;
        float groundY = -1e9f;   // height of the ground contact
        InlineVector<Pending, 8> hits;
    };
    const vec3 from = pos;
    const float vertical = displacement.y;
    const vec3 horizontal(displacement.x, 0.f, displacement.z);

    auto attempt = [&](bool stepping) {
        Attempt r;
        r.pos = from;
        float movedSoFar = 0.f;
        auto record = [&](const SweepHit& h) { r.hits.push_back({h, movedSoFar}); };

        // up: the rising part of the move, plus the step height when walking
        float climbed = 0.f;
        // Walking with a step offset of 0.3 and a slight downward pull lifts by 0.3; a jump lifts
        // by its own rise alone.
        float up = std::max(vertical, 0.f) + (stepping ? cc.stepOffset : 0.f);
        if (up > 0.f) {
            SweepHit h = Sweep(slot, r.pos, vec3(0, up, 0), skin);
            r.pos.y += h.travel;
            // A ceiling met during the step lift only shortens the lift; it is not reported as a
            // touch.
            if (h.hit && !stepping) {
                r.flags = r.flags | CollisionFlags::Above;
                record(h);
            }
            movedSoFar += h.travel;
            // Holds the height really gained: if a ceiling stops a 0.3 lift at 0.1, the down pass
            // takes back 0.1.
            climbed = stepping ? h.travel : 0.f;
        }

        // sideways: everything met here is a wall (ramps are climbed by the step up and down),
        // so the round bottom never rides up an edge
        vec3 remaining = horizontal;
        // Every pass slides along one more wall, so corners need several; the cap ends the back
        // and forth in tight ones.
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-5f; ++i) {
            float length = glm::length(remaining);
            vec3 dir = remaining / length;
            SweepHit h = Sweep(slot, r.pos, remaining, skin);
            r.pos += dir * h.travel;
            movedSoFar += h.travel;
            if (!h.hit) break;
            record(h);
            r.flags = r.flags | (h.normal.y < -0.1f ? CollisionFlags::Above : CollisionFlags::Sides);
            // The normal is flattened so that sliding stays level; one that is nearly vertical
            // offers no direction to slide in.
            vec3 n(h.normal.x, 0.f, h.normal.z);
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
            remaining = dir * (length - h.travel);
            // Removes the part that runs into the wall: (1, 0, 0) against a normal of (-0.6, 0,
            // 0.8) becomes (0.64, 0, 0.48).
            remaining -= n * glm::dot(remaining, n);
        }

        // down: back by the step height, plus the falling part; steep surfaces slide us off
        vec3 remainingDown(0, -(climbed + std::max(-vertical, 0.f)), 0);
        // With no climb and no falling part this loop does not run, and the attempt ends
        // ungrounded.
        for (int i = 0; i < 3 && glm::length(remainingDown) > 1e-6f; ++i) {
            float length = glm::length(remainingDown);
            vec3 dir = remainingDown / length;
            SweepHit h = Sweep(slot, r.pos, remainingDown, skin);
            r.pos += dir * h.travel;
            movedSoFar += h.travel;
            if (!h.hit) break;
            record(h);
            // The 0.01 keeps upright walls and undersides from being probed as possible ledges.
            if (h.normal.y >= minNormalY || (h.normal.y > 0.01f && WalkableUnder(slot, r.pos, h.point, minNormalY))) {
                r.grounded = true;
                r.groundY = h.point.y;
                r.flags = r.flags | CollisionFlags::Below;
                break;
            }
            r.flags = r.flags | CollisionFlags::Sides;
            r.steepLanding = true;
            remainingDown = dir * (length - h.travel);
            // On a 60 degree slope with normal (0.866, 0.5, 0), a remaining (0, -1, 0) turns into
            // about (0.433, -0.75, 0), down along the surface.
            remainingDown -= h.normal * glm::dot(remainingDown, h.normal);
        }
        return r;
    };

    // Stepping needs ground from the previous Move and no upward part, so a jump is not raised by
    // the step height as well.
    bool stepping = cc.isGrounded_ && vertical <= 0.f && glm::length(horizontal) > 1e-6f && cc.stepOffset > 0.f;
    Attempt result = attempt(stepping);
    // A step that ends off the ground, or on ground higher than the step offset, is no step.
    const float bottom = from.y - std::max(cc.height * 0.5f, cc.radius);
    // With height 2 and step offset 0.3 the feet are 1 m below the centre, and ground up to 0.7 m
    // below it is accepted, plus 1 mm of tolerance. The round bottom can catch a higher rim at a
    // slant, which this turns down.
    if (stepping && (!result.grounded || result.groundY > bottom + cc.stepOffset + 1e-3f))
        result = attempt(false);
    pos = result.pos;
    CollisionFlags flags = result.flags;
    bool grounded = result.grounded;
    auto& hits = result.hits;

    Place(slot, pos);
    t.SetPosition(pos - cc.center);
    // Read after SetPosition, so the slot's version already includes this move's own write.
    s.version = t.Version();
    float dt = impl_.world.time().deltaTime;
    // Measured from the position before the push out of overlaps, so that push counts as velocity;
    // a frame time of 0 gives zero.
    cc.velocity_ = dt > 0.f ? (pos - start) / dt : vec3(0);
    cc.isGrounded_ = grounded;
    cc.flags_ = flags;

    // Hits go out after the move, to every component of the moving object.
    if (!hits.empty()) {
        Ref<CharacterController> self(&cc);
        vec3 moveDir = glm::length(displacement) > 1e-6f ? glm::normalize(displacement) : vec3(0);
        InlineVector<HandleId, 16> targets;
        // Ids are gathered before any handler runs and resolved again before each call, so
        // handlers may add or remove components during delivery.
        for (auto& comp : cc.gameObject().Components()) targets.push_back(comp->Id());
        for (auto& p : hits) {
            if (!self || p.hit.collider < 0) break;
            auto* oc = impl_.Resolve(impl_.colliders[size_t(p.hit.collider)]);
            // The touched collider may have gone since the sweep, through an earlier handler; its
            // hit is skipped.
            if (!oc) continue;
            ControllerHit hit;
            hit.controller = self;
            hit.collider = Ref<Collider>(oc);
            hit.gameObject = oc->gameObject().Self();
            hit.point = p.hit.point;
            hit.normal = p.hit.normal;
            hit.moveDirection = moveDir;
            hit.moveLength = p.moved;
            for (HandleId id : targets)
                if (Component* comp = impl_.world.ResolveComponent(id)) comp->OnControllerHit(hit);
        }
    }
    // The local copy is returned because a handler may have destroyed the controller.
    return flags;
}

} // namespace eng
