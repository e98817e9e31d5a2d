#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// The contacts of each physics step: read from Bullet's manifolds after the step (never from inside a
// Bullet callback), compared with the previous step's, and delivered as enter, stay and exit to every
// component of both objects, in the colliders' registration order. Its lists are kept from step to step,
// so a step with the same pairs as the last allocates nothing.
class PhysicsWorld::ContactEvents {
public:
    explicit ContactEvents(Impl& impl) : impl_(impl) {}

    void Gather();
    void Dispatch();
    // A collider leaving: whoever touched it hears the exit now, while it can still be named.
    void SendExitsFor(HandleId id, Collider& leaving);

private:
    enum class EventKind { Enter, Stay, Exit };
    struct Pair {
        uint64_t keyA = 0, keyB = 0;   // packed handles of a and b: the pair's key
        HandleId a, b;                 // a registered before b
        uint64_t seqA = 0, seqB = 0;
        bool trigger = false;
        bool delivered = false;        // the enter went out
        bool gone = false;             // one side left since the step; no longer a pair
        uint32_t firstPoint = 0, pointCount = 0;   // in the step's points; normals from b toward a
        vec3 relativeVelocity{0};      // b minus a
    };
    struct Found {                     // one manifold point that counts, before grouping by pair
        Pair pair;
        int first, second;             // collider slots in registration order
        bool hasPoint;
        uint32_t order;                // as Bullet gave it
        ContactPoint point;
    };
    struct Event {
        EventKind kind;
        bool thisStep;                 // the pair is in this step's list (else in the last step's)
        uint32_t index;
    };
    using Receivers = InlineVector<HandleId, 16>;

    // The pair in a list sorted by key, unless it is not there or gone.
    [[nodiscard]] static Pair* Find(std::vector<Pair>& list, uint64_t keyA, uint64_t keyB);
    // The components that hear a collider's contacts: its object's, then its body's object's.
    void CollectReceivers(const Collider& c, Receivers& out) const;
    [[nodiscard]] Collision MakeCollision(const Pair& pair, const std::vector<ContactPoint>& points,
                                          const Collider& other, bool receiverIsFirst) const;
    [[nodiscard]] bool Alive(HandleId collider) const;
    void Deliver(EventKind kind, const Pair& pair, const std::vector<ContactPoint>& points, Collider& a, Collider& b);

    Impl& impl_;
    std::vector<Found> found_;
    std::vector<Pair> current_, previous_;                   // sorted by key
    std::vector<ContactPoint> currentPoints_, previousPoints_;
    std::vector<Event> events_;
    bool delivering_ = false;
};

} // namespace eng
