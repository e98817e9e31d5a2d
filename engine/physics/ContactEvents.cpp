/*
 * Turns the contact points Bullet holds after a step into enter, stay and exit callbacks. Gather
 * filters the manifold points, sorts them by pair and folds them into current_; Dispatch compares
 * that list with previous_, swaps the two and calls the components. Gather has to come before
 * Dispatch in a step, because the swap leaves the old pairs in current_. SendExitsFor works
 * outside this rhythm, on the swapped list, when a collider is removed. Callbacks can remove
 * colliders and components, so the lists store handles that are resolved again before use.
 */
#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

using physics::Pack;
using physics::ToGlm;

namespace {
constexpr float kContactSlop = 0.01f;   // m: resting bodies keep touching across steps

// Compares the first keys, then the second: (1, 9) comes before (2, 3), and (2, 3) before (2, 5).
// Gather sorts with this order and Find searches with it, so the two must stay the same.
bool KeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }
} // namespace

void PhysicsWorld::ContactEvents::Gather() {
    // A callback that asks for a step would arrive here while Dispatch still reads current_ for
    // its exits; refilling that list would pull the pairs out from under it.
    if (delivering_) {
        Log::Error("Physics: a step was asked for while contacts were being delivered; skipped");
        return;
    }
    Impl& w = impl_;
    found_.clear();
    int n = w.dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* man = w.dispatcher.getManifoldByIndexInternal(m);
        int points = man->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, so it may well hold no points.
        if (points == 0) continue;
        const btCollisionObject* oa = man->getBody0();
        const btCollisionObject* ob = man->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            // On a compound body the point's index names the child shape, which ColliderOf turns
            // into a collider slot.
            int ca = w.ColliderOf(oa, pt.m_index0), cb = w.ColliderOf(ob, pt.m_index1);
            if (ca < 0 || cb < 0 || ca == cb) continue;
            const Impl::ColliderSlot& sa = w.colliders[size_t(ca)];
            const Impl::ColliderSlot& sb = w.colliders[size_t(cb)];
            bool trigger = sa.trigger || sb.trigger;
            // A solid pair at 0.006 m still counts as touching and at 0.02 m no longer does; a
            // trigger has no such allowance and needs a distance of 0 or less.
            if (pt.getDistance() > (trigger ? 0.f : kContactSlop)) continue;
            // A solid contact needs a body on at least one side and no controller. A trigger is
            // exempt, so it does notice controllers and static colliders.
            if (!trigger && ((sa.body < 0 && sb.body < 0) || sa.controller || sb.controller)) continue;
            if (!w.CollidersMayCollide(ca, cb)) continue;
            // Registration order decides who is first, so two colliders give the same key
            // whichever way round Bullet lists them.
            bool swap = sb.seq < sa.seq;
            const Impl::ColliderSlot& first = swap ? sb : sa;
            const Impl::ColliderSlot& second = swap ? sa : sb;
            Found f;
            f.pair.keyA = Pack(first.id);
            f.pair.keyB = Pack(second.id);
            f.pair.a = first.id;
            f.pair.b = second.id;
            f.pair.seqA = first.seq;
            f.pair.seqB = second.seq;
            f.pair.trigger = trigger;
            f.first = swap ? cb : ca;
            f.second = swap ? ca : cb;
            f.hasPoint = !trigger;
            f.order = uint32_t(found_.size());
            if (!trigger) {
                // Normal on B points from B to A; we keep it from `second` toward `first`.
                vec3 normal = ToGlm(pt.m_normalWorldOnB);
                // After a swap `first` is Bullet's B, and a normal from B to A would lead away
                // from it.
                if (swap) normal = -normal;
                f.point = {ToGlm(pt.getPositionWorldOnB()), normal, pt.getDistance()};
            }
            found_.push_back(f);
        }
    }
    // Points of one pair together, each pair's in the order Bullet gave them (a stable sort that needs no
    // buffer of its own).
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
        if (x.pair.keyA != y.pair.keyA || x.pair.keyB != y.pair.keyB)
            return KeyLess(x.pair.keyA, x.pair.keyB, y.pair.keyA, y.pair.keyB);
        return x.order < y.order;
    });
    current_.clear();
    currentPoints_.clear();
    for (size_t i = 0; i < found_.size();) {
        const Found& head = found_[i];
        Pair pair = head.pair;
        // These are velocities after the solver has run, and a collider without a body counts as
        // 0. With first at rest and second moving at 3 m/s along x, the result is (3, 0, 0).
        pair.relativeVelocity = w.VelocityOfCollider(head.second) - w.VelocityOfCollider(head.first);
        pair.firstPoint = uint32_t(currentPoints_.size());
        size_t end = i;
        while (end < found_.size() && found_[end].pair.keyA == pair.keyA && found_[end].pair.keyB == pair.keyB) ++end;
        if (pair.trigger) {
            currentPoints_.push_back({});   // a trigger pair has one empty contact
        } else {
            for (size_t k = i; k < end; ++k) currentPoints_.push_back(found_[k].point);
        }
        // The pair owns a slice of currentPoints_: with 5 points stored before it and 2 of its
        // own, firstPoint is 5 and pointCount is 2.
        pair.pointCount = uint32_t(currentPoints_.size()) - pair.firstPoint;
        current_.push_back(pair);
        i = end;
    }
}

// The lower bound is the first pair not below the key, so the equality test tells a hit from a
// neighbour. A pair marked gone counts as absent, which gives the same two colliders a new enter
// when they touch again.
PhysicsWorld::ContactEvents::Pair* PhysicsWorld::ContactEvents::Find(std::vector<Pair>& list, uint64_t keyA,
                                                                     uint64_t keyB) {
    auto it = std::lower_bound(list.begin(), list.end(), std::pair{keyA, keyB},
                               [](const Pair& p, const std::pair<uint64_t, uint64_t>& k) {
                                   return KeyLess(p.keyA, p.keyB, k.first, k.second);
                               });
    return it != list.end() && it->keyA == keyA && it->keyB == keyB && !it->gone ? &*it : nullptr;
}

void PhysicsWorld::ContactEvents::Dispatch() {
    // A nested call would clear events_ while the outer loop is walking it.
    if (delivering_) return;
    events_.clear();
    for (uint32_t i = 0; i < current_.size(); ++i) {
        Pair& pair = current_[i];
        const Pair* before = Find(previous_, pair.keyA, pair.keyB);
        // The flag travels along with the pair. If last step's enter was skipped, it is still
        // false here, and the pair gets Enter again instead of Stay.
        if (before) pair.delivered = before->delivered;
        events_.push_back({before && pair.delivered ? EventKind::Stay : EventKind::Enter, true, i});
    }
    for (uint32_t i = 0; i < previous_.size(); ++i) {
        const Pair& pair = previous_[i];
        // An exit answers an enter that went out. Pairs marked gone are left out because
        // SendExitsFor has dealt with them.
        if (!pair.gone && pair.delivered && !Find(current_, pair.keyA, pair.keyB))
            events_.push_back({EventKind::Exit, false, i});
    }
    // This step's pairs become the ones to compare with next time; the last step's stay readable for
    // the exits until the next gather.
    previous_.swap(current_);
    previousPoints_.swap(currentPoints_);
    // After the swap the names are crossed: this step's pairs are in previous_, the ended ones in
    // current_.
    auto pairOf = [this](const Event& e) -> const Pair& { return e.thisStep ? previous_[e.index] : current_[e.index]; };
    std::sort(events_.begin(), events_.end(), [&](const Event& x, const Event& y) {
        const Pair& a = pairOf(x);
        const Pair& b = pairOf(y);
        if (a.seqA != b.seqA) return a.seqA < b.seqA;
        if (a.seqB != b.seqB) return a.seqB < b.seqB;
        return int(x.kind) < int(y.kind);
    });
    // While this is set, nested calls of Gather and Dispatch return early, so references into the
    // lists stay valid. SendExitsFor may still run from a callback, but it flips flags and resizes
    // nothing.
    delivering_ = true;
    for (const Event& e : events_) {
        const Pair& pair = pairOf(e);
        auto* a = static_cast<Collider*>(impl_.world.ResolveComponent(pair.a));
        auto* b = static_cast<Collider*>(impl_.world.ResolveComponent(pair.b));
        if (!a || !b || a->slot_ < 0 || b->slot_ < 0) continue;   // gone or disabled by an earlier callback
        if (e.kind == EventKind::Enter) {
            if (pair.gone) continue;   // exited meanwhile
            // Set before the callbacks run: if one of them removes a collider, SendExitsFor must
            // find the pair delivered in order to send its exit.
            previous_[e.index].delivered = true;
        }
        Deliver(e.kind, pair, e.thisStep ? previousPoints_ : currentPoints_, *a, *b);
    }
    delivering_ = false;
}

// Collects handles instead of pointers, since a callback may destroy a component that is still
// waiting. If the body sits on the collider's own object, that object is listed once.
void PhysicsWorld::ContactEvents::CollectReceivers(const Collider& c, Receivers& out) const {
    out.clear();
    for (auto& comp : c.gameObject().Components()) out.push_back(comp->Id());
    int slot = c.slot_;
    if (slot >= 0 && impl_.colliders[size_t(slot)].body >= 0) {
        HandleId bodyObject = impl_.bodies[size_t(impl_.colliders[size_t(slot)].body)].objectId;
        if (bodyObject != c.gameObject().Id())
            if (GameObject* o = impl_.world.Resolve(bodyObject))
                for (auto& comp : o->Components()) out.push_back(comp->Id());
    }
}

// The stored pair is seen from the first collider, so the second one gets normals and velocity
// with the sign turned: a stored (3, 0, 0) reaches b as (-3, 0, 0). Points and separations are the
// same for both.
Collision PhysicsWorld::ContactEvents::MakeCollision(const Pair& pair, const std::vector<ContactPoint>& points,
                                                     const Collider& other, bool receiverIsFirst) const {
    Collision col;
    col.collider = Ref<Collider>(&other);
    col.rigidbody = other.AttachedRigidbody();
    col.gameObject = other.gameObject().Self();
    for (uint32_t i = 0; i < pair.pointCount; ++i) col.contacts.push_back(points[pair.firstPoint + i]);
    col.relativeVelocity = pair.relativeVelocity;
    if (!receiverIsFirst) {
        for (auto& cp : col.contacts) cp.normal = -cp.normal;
        col.relativeVelocity = -col.relativeVelocity;
    }
    return col;
}

// A collider may still resolve after it was unregistered, so slot_ is checked as well.
bool PhysicsWorld::ContactEvents::Alive(HandleId collider) const {
    auto* c = static_cast<Collider*>(impl_.world.ResolveComponent(collider));
    return c && c->slot_ >= 0;
}

void PhysicsWorld::ContactEvents::Deliver(EventKind kind, const Pair& pair, const std::vector<ContactPoint>& points,
                                          Collider& a, Collider& b) {
    World& world = impl_.world;
    Receivers targets;
    HandleId ida = a.Id(), idb = b.Id();
    for (int side = 0; side < 2; ++side) {
        Collider& receiver = side == 0 ? a : b;
        Collider& other = side == 0 ? b : a;
        CollectReceivers(receiver, targets);
        std::optional<Collision> col;
        if (!pair.trigger) col = MakeCollision(pair, points, other, side == 0);
        for (HandleId id : targets) {
            // An earlier callback may have disabled or removed either side: then nothing more.
            if (kind != EventKind::Exit && (!Alive(ida) || !Alive(idb))) return;
            // An exit asks less than the other kinds: both colliders must exist, but they need not
            // be registered any more.
            if (kind == EventKind::Exit && (!world.ResolveComponent(ida) || !world.ResolveComponent(idb))) return;
            Component* comp = world.ResolveComponent(id);
            // A component destroyed by an earlier callback is passed over, and the rest still hear
            // the event.
            if (!comp) continue;
            if (pair.trigger) {
                if (kind == EventKind::Enter) comp->OnTriggerEnter(other);
                else if (kind == EventKind::Stay) comp->OnTriggerStay(other);
                else comp->OnTriggerExit(other);
            } else {
                if (kind == EventKind::Enter) comp->OnCollisionEnter(*col);
                else if (kind == EventKind::Stay) comp->OnCollisionStay(*col);
                else comp->OnCollisionExit(*col);
            }
        }
    }
}

// Marks the pairs first and calls out afterwards. A callback that removes another collider then
// finds these pairs settled and sends no second exit. Only the surviving side is told.
void PhysicsWorld::ContactEvents::SendExitsFor(HandleId id, Collider& leaving) {
    const uint64_t key = Pack(id);
    InlineVector<uint32_t, 16> gone;
    for (uint32_t i = 0; i < previous_.size(); ++i) {
        Pair& pair = previous_[i];
        if (pair.gone || (pair.keyA != key && pair.keyB != key)) continue;
        pair.gone = true;
        // If the enter never went out, the pair ends silently.
        if (pair.delivered) gone.push_back(i);
    }
    std::sort(gone.begin(), gone.end(), [this](uint32_t x, uint32_t y) {
        const Pair& a = previous_[x];
        const Pair& b = previous_[y];
        return a.seqA != b.seqA ? a.seqA < b.seqA : a.seqB < b.seqB;
    });
    Receivers targets;
    for (uint32_t index : gone) {
        const Pair& pair = previous_[index];
        bool leavingIsFirst = pair.a == id;
        auto* survivor = static_cast<Collider*>(impl_.world.ResolveComponent(leavingIsFirst ? pair.b : pair.a));
        if (!survivor || survivor->gameObject().IsBeingDestroyed()) continue;
        CollectReceivers(*survivor, targets);
        std::optional<Collision> col;
        if (!pair.trigger) col = MakeCollision(pair, previousPoints_, leaving, !leavingIsFirst);
        for (HandleId t : targets) {
            Component* comp = impl_.world.ResolveComponent(t);
            if (!comp) continue;
            if (pair.trigger) comp->OnTriggerExit(leaving);
            else comp->OnCollisionExit(*col);
        }
    }
}

} // namespace eng
